#include "ui/Delivery.h"

#include <cstdlib>

#include <SFML/Graphics/RenderTarget.hpp>

#include "ui/Hud.h"
#include "world/RobotRig.h"
#include "world/World.h"

namespace {

constexpr float descentPeriod = 0.03f;  // s between descent steps
constexpr float descentStep = 12.f;     // px the package falls per step
constexpr int landingSpread = 500;      // landing spots lie this many px right of the robot
constexpr float landingHeight = -150.f; // landed package y, relative to the ground offset

// The package on the ground: x relative to the landscape's scroll, y below the landing.
constexpr float scrollOrigin = 2550.f; // landscape x + this = scroll distance
constexpr float groundDrop = 340.f;    // landing height + this = drawn top edge

// The package is within reach once drawn left of x = 300.
constexpr float reachLandscapeX = -2250.f;

const sf::Vector2f mothershipPosition(0.f, -2300.f);
const sf::Vector2f mothershipScale(3.f, 3.f);

} // namespace

void stepDescent(Hud& hud, World& world, RobotRig& rig, float& descentY) {
    if (hud.descentClock.getElapsedTime().asSeconds() > descentPeriod) {
        descentY += descentStep;
        hud.descentClock.restart();
    }
    if (descentY > 0.f) {
        hud.state = PackageLanded;
        const int r = std::rand() % landingSpread;
        rig.packageOffset = sf::Vector2f(world.packageSprite.getPosition().x + r, landingHeight);
        descentY = descentStartY;
    }
}

void placeDescentSprites(World& world, float descentY) {
    world.mothershipSprite.setPosition(mothershipPosition);
    world.mothershipSprite.setScale(mothershipScale);
    world.packageSprite.setPosition(world.robotPosition.x, descentY);
}

bool packageInReach(const World& world, const RobotRig& rig) {
    return rig.packageOffset.x + world.landscapeSprite.getPosition().x < reachLandscapeX;
}

void pickUpPackage(Hud& hud, RobotRig& rig) {
    rig.droppedType = NoMachine;
    rig.carriedType = hud.chosenType;
    hud.chosenType = NoMachine;
    rig.carrying = true;
    hud.pickupSound.play();
}

void showCarryingPrompt(Hud& hud, RobotRig& rig) {
    rig.droppedType = NoMachine;
    hud.messageText.setString(hud.dropPrompt);
}

void drawLandedPackage(sf::RenderTarget& target, const Hud& hud, World& world,
                       const RobotRig& rig) {
    if (hud.state != PackageLanded && rig.droppedType <= NoMachine)
        return;
    const float scroll = world.landscapeSprite.getPosition().x + scrollOrigin;
    world.packageSprite.setPosition(scroll + rig.packageOffset.x, rig.packageOffset.y + groundDrop);
    target.draw(world.packageSprite, sf::RenderStates::Default);
}

void drawAirDropLabel(sf::RenderTarget& target, Hud& hud, RobotRig& rig) {
    // Once the planet lives, the message line is the win line's alone. The label would
    // overprint it for good, and its write of droppedType would lay a package on the
    // ground that could never be picked up.
    if (hud.chosenType <= NoMachine || hud.state == MissionComplete)
        return;
    hud.messageText.setString(hud.airDropLabels[hud.chosenType]);
    rig.droppedType = hud.chosenType;
    target.draw(hud.messageText, sf::RenderStates::Default);
}

void drawCarryingPrompt(sf::RenderTarget& target, const Hud& hud) {
    if (hud.state == Carrying)
        target.draw(hud.messageText, sf::RenderStates::Default);
}

void drawMothershipPrompt(sf::RenderTarget& target, Hud& hud, bool towerStands) {
    if (!towerStands || hud.state != Idle)
        return;
    hud.messageText.setString(hud.callPrompt);
    target.draw(hud.messageText, sf::RenderStates::Default);
}
