#include "world/World.h"

namespace {

// Scale of the five robot part sprites; also the facing-right scale.
constexpr float robotScale = 0.75f;

// Start of the landscape and hills: the left end of the drivable range.
constexpr float layerStartX = -2550.f;

} // namespace

void World::load() {
    skyTexture.loadFromFile("assets/images/sky-prelim.png");
    hillsTexture.loadFromFile("assets/images/parallax-prelim.png");
    landscapeTexture.loadFromFile("assets/images/landscape-prelim.png");
    armOuterTexture.loadFromFile("assets/images/robot-arm-outer.png");
    armOuterExtTexture.loadFromFile("assets/images/robot-arm-outer-ext.png");
    armInnerTexture.loadFromFile("assets/images/robot-arm-inner.png");
    armInnerExtTexture.loadFromFile("assets/images/robot-arm-inner-ext.png");
    cabinTexture.loadFromFile("assets/images/robot-cabin.png");
    bodyTexture.loadFromFile("assets/images/robot-body.png");
    packageTexture.loadFromFile("assets/images/airdrop.png");
    treadFrameTextures[0].loadFromFile("assets/images/robot-tread1.png");
    treadFrameTextures[1].loadFromFile("assets/images/robot-tread2.png");
    treadFrameTextures[2].loadFromFile("assets/images/robot-tread3.png");
    iconTextures[0].loadFromFile("assets/images/solar-panel-icon.png");
    iconTextures[1].loadFromFile("assets/images/trashincinerator-icon.png");
    iconTextures[2].loadFromFile("assets/images/toxic-waste-icon.png");
    iconTextures[3].loadFromFile("assets/images/oxygenizer-icon.png");
    iconTextures[4].loadFromFile("assets/images/planter-icon.png");
    iconTextures[5].loadFromFile("assets/images/vaporizer-icon.png");
    mothershipTexture.loadFromFile("assets/images/mothership.png");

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
