#include "world/World.h"

#include "app/AssetGuard.h"

namespace {

// Scale of the five robot part sprites; also the facing-right scale.
constexpr float robotScale = 0.75f;

// Start of the landscape and hills: the left end of the drivable range.
constexpr float layerStartX = -2550.f;

} // namespace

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
    assets::loadTexture(iconTextures[0], "assets/images/solar-panel-icon.png");
    assets::loadTexture(iconTextures[1], "assets/images/trashincinerator-icon.png");
    assets::loadTexture(iconTextures[2], "assets/images/toxic-waste-icon.png");
    assets::loadTexture(iconTextures[3], "assets/images/oxygenizer-icon.png");
    assets::loadTexture(iconTextures[4], "assets/images/planter-icon.png");
    assets::loadTexture(iconTextures[5], "assets/images/vaporizer-icon.png");
    assets::loadTexture(mothershipTexture, "assets/images/mothership.png");

    // A sprite's rectangle is fixed by the first texture it gets; later switches keep it.
    mothershipSprite.setTexture(mothershipTexture, false);
    skySprite.setTexture(skyTexture, false);
    skySprite.setPosition(0.f, 0.f);
    hillsSprite.setTexture(hillsTexture, false);
    hillsSprite.setPosition(layerStartX, 0.f);
    landscapeSprite.setTexture(landscapeTexture, false);
    landscapeSprite.setPosition(layerStartX, 0.f);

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
    robotPosition = sf::Vector2f(200.f, 60.f);
    for (int i = 0; i < 6; ++i)
        iconSprites[i].setTexture(iconTextures[i], false);

    animationClock.restart();

    armInnerSprite.setScale(robotScale, robotScale);
    armOuterSprite.setScale(robotScale, robotScale);
    bodySprite.setScale(robotScale, robotScale);
    cabinSprite.setScale(robotScale, robotScale);
    treadSprite.setScale(robotScale, robotScale);
}
