/*
 * Places the robot's six sprites around the World's robotPosition from the facing-specific origins
 * and offsets of a RobotRig, after choosing the retracted or extended arm textures. Each sprite's
 * origin is the texture point that lands on anchor plus offset, and the point it rotates and
 * mirrors about.
 */
#include "world/RobotAssembly.h"

#include "world/RobotRig.h"
#include "world/World.h"

namespace {

// With the body facing right and the anchor at (200, 60), texture point (128, 128) is drawn at
// (200+126, 60+119) = (326, 179).
void place(sf::Sprite& sprite, sf::Vector2f origin, sf::Vector2f anchor, sf::Vector2f offset) {
    sprite.setOrigin(origin);
    sprite.setPosition(anchor + offset);
}

} // namespace

void assembleRobot(World& world, const RobotRig& rig, bool facingRight) {
    // Arm images: switching keeps the rectangle of the first image.
    world.armOuterSprite.setTexture(
        rig.armsExtended ? world.armOuterExtTexture : world.armOuterTexture, false);
    world.armInnerSprite.setTexture(
        rig.armsExtended ? world.armInnerExtTexture : world.armInnerTexture, false);

    // Facing column, then every part's origin and position.
    auto pick = [facingRight](const FacingPair& entry) {
        // Facing right takes the first member of each pair.
        return facingRight ? entry.right : entry.left;
    };
    const sf::Vector2f anchor = world.robotPosition;
    place(world.armInnerSprite, pick(rig.armInnerOrigin), anchor, pick(rig.armInnerOffset));
    place(world.bodySprite, pick(rig.bodyOrigin), anchor, pick(rig.bodyOffset));
    place(world.cabinSprite, pick(rig.cabinOrigin), anchor, pick(rig.cabinOffset));
    place(world.armOuterSprite, pick(rig.armOuterOrigin), anchor, pick(rig.armOuterOffset));
    place(world.treadSprite, pick(rig.treadOrigin), anchor, pick(rig.treadOffset));
    place(world.heldPackageSprite, pick(rig.heldPackageOrigin), anchor,
          pick(rig.heldPackageOffset));
}
