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

// The package on the ground lies at its landing place plus the scroll; its drawn top
// edge is the landing height plus this.
constexpr float groundDrop = 340.f;

// The package is within the robot's reach once drawn left of this x.
constexpr float reachX = 300.f;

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
    return rig.packageOffset.x + world.landscapeSprite.getPosition().x < reachX + landscapeStartX;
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
    const float scroll = world.landscapeSprite.getPosition().x - landscapeStartX;
    world.packageSprite.setPosition(scroll + rig.packageOffset.x, rig.packageOffset.y + groundDrop);
    target.draw(world.packageSprite, sf::RenderStates::Default);
}

bool airDropLabelShows(const Hud& hud) {
    // Once the planet lives, the message line is the win line's alone. The label would
    // overprint it for good, and the package it names would lie on the ground for good,
    // never to be picked up.
    return hud.chosenType > NoMachine && hud.state != MissionComplete;
}

void drawAirDropLabel(sf::RenderTarget& target, Hud& hud) {
    hud.messageText.setString(hud.airDropLabels[hud.chosenType]);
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
