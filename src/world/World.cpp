/*
 * Loads the planet scene's textures and gives each sprite its texture, starting position and
 * scale, and maps a machine kind to the index of its menu icon. The icons table fixes both the
 * file each icon texture is read from and the index iconOf returns, so iconTextures, iconSprites
 * and iconOf agree. The textures loaded here are what the sprites draw, so load runs before the
 * sprites are used.
 */
#include "world/World.h"

#include "app/AssetGuard.h"

namespace {

// The menu icons in the order the World keeps them, and the machine each shows.
struct Icon {
    int kind;         // MachineType
    const char* path; // image file
};
// Sized by orderableKinds, so its entries and the World's icon arrays have one index space.
const Icon icons[orderableKinds] = {
    {SolarPanel, "assets/images/solar-panel-icon.png"},
    {TrashCompactor, "assets/images/trashincinerator-icon.png"},
    {ToxicWasteDisposal, "assets/images/toxic-waste-icon.png"},
    {Oxygenator, "assets/images/oxygenizer-icon.png"},
    {Planter, "assets/images/planter-icon.png"},
    {Vaporizer, "assets/images/vaporizer-icon.png"},
};

} // namespace

// A linear search through the table; a kind it does not hold, such as Tower, gives -1, which is no
// valid index into iconSprites.
int iconOf(int kind) {
    for (int icon = 0; icon < orderableKinds; ++icon)
        if (icons[icon].kind == kind)
            return icon;
    return -1;
}

void World::load() {
    assets::loadTexture(skyTexture, "assets/images/sky-prelim.png");
    assets::loadTexture(hillsTexture, "assets/images/parallax-prelim.png");
    assets::loadTexture(landscapeTexture, "assets/images/landscape-prelim.png");
    assets::loadTexture(armOuterTexture, "assets/images/robot-arm-outer.png");
    assets::loadTexture(armOuterExtTexture, "assets/images/robot-arm-outer-ext.png");
    assets::loadTexture(armInnerTexture, "assets/images/robot-arm-inner.png");
    assets::loadTexture(armInnerExtTexture, "assets/images/robot-arm-inner-ext.png");
    assets::loadTexture(cabinTexture, "assets/images/robot-cabin.png");
    assets::loadTexture(bodyTexture, "assets/images/robot-body.png");
    assets::loadTexture(packageTexture, "assets/images/airdrop.png");
    assets::loadTexture(treadFrameTextures[0], "assets/images/robot-tread1.png");
    assets::loadTexture(treadFrameTextures[1], "assets/images/robot-tread2.png");
    assets::loadTexture(treadFrameTextures[2], "assets/images/robot-tread3.png");
    // Loaded in table order, so iconTextures[i] holds the image of icons[i].kind.
    for (int icon = 0; icon < orderableKinds; ++icon)
        assets::loadTexture(iconTextures[icon], icons[icon].path);
    assets::loadTexture(mothershipTexture, "assets/images/mothership.png");

    // A sprite's rectangle is fixed by the first texture it gets; later switches keep it.
    mothershipSprite.setTexture(mothershipTexture, false);
    // The sky starts at x 0, while the hills and landscape start at landscapeStartX (-2550), the
    // left end of the drivable range.
    skySprite.setTexture(skyTexture, false);
    skySprite.setPosition(0.f, 0.f);
    hillsSprite.setTexture(hillsTexture, false);
    hillsSprite.setPosition(landscapeStartX, 0.f);
    landscapeSprite.setTexture(landscapeTexture, false);
    landscapeSprite.setPosition(landscapeStartX, 0.f);

    // The tints reach the sprites only when the recovery first changes them.
    tiltInterval = 1.24f;
    landTint = sf::Color(255, 255, 255, 255);
    skyTint = sf::Color(255, 255, 255, 255);

    armOuterSprite.setTexture(armOuterTexture, false);
    armInnerSprite.setTexture(armInnerTexture, false);
    cabinSprite.setTexture(cabinTexture, false);
    bodySprite.setTexture(bodyTexture, false);
    treadSprite.setTexture(treadFrameTextures[0], false);
    heldPackageSprite.setTexture(packageTexture, false);
    packageSprite.setTexture(packageTexture, false);
    // assembleRobot adds each part's offset to this anchor.
    robotPosition = sf::Vector2f(200.f, 60.f);
    for (int icon = 0; icon < orderableKinds; ++icon)
        iconSprites[icon].setTexture(iconTextures[icon], false);

    // Restarted here so that the arm swing and the tilt interval take their phase from the load.
    animationClock.restart();

    // The two package sprites keep scale 1; moveRobot later replaces these five scales with
    // (speed, |speed|).
    armInnerSprite.setScale(robotScale, robotScale);
    armOuterSprite.setScale(robotScale, robotScale);
    bodySprite.setScale(robotScale, robotScale);
    cabinSprite.setScale(robotScale, robotScale);
    treadSprite.setScale(robotScale, robotScale);
}
