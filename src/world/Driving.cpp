#include "world/Driving.h"

#include <cmath>

#include "world/RobotRig.h"
#include "world/World.h"

namespace {

// Layer scroll per frame of driving, px.
constexpr float skyScroll = 0.005f;
constexpr float hillsScroll = 0.015f;
constexpr float landscapeScroll = 0.025f;

// Angle of extended arms while driving, degrees.
constexpr float extendedArmAngle = -4.586722f;

// Arm swing: phase per second of the animation clock (radians), amplitudes in degrees.
constexpr float swingRate = 10.f;
constexpr float outerSwing = 2.5f; // outer arm and held package
constexpr float innerSwing = 1.f;  // inner arm and tread

// Cabin tilt step in degrees, and the mean of its varying interval in seconds.
constexpr float tiltStep = 0.53f;
constexpr float tiltIntervalMean = 1.45f;

// Period of one tread animation frame, s.
constexpr float treadFramePeriod = 0.14f;

} // namespace

void moveRobot(float speed, World& world, RobotRig& rig) {
    // Layers move against the driving direction.
    const float b = speed > 0.f ? -1.f : 1.f;
    const float p = swingRate * world.animationClock.getElapsedTime().asSeconds();

    // Mirroring: a negative horizontal scale flips each part about its origin.
    const sf::Vector2f scale(speed, std::fabs(speed));
    world.armOuterSprite.setScale(scale);
    world.armInnerSprite.setScale(scale);
    world.bodySprite.setScale(scale);
    world.cabinSprite.setScale(scale);
    world.treadSprite.setScale(scale);

    if (rig.armsExtended) {
        world.armOuterSprite.setRotation(b * extendedArmAngle);
        world.armInnerSprite.setRotation(b * extendedArmAngle);
    } else {
        world.armOuterSprite.setRotation(outerSwing * std::sin(p));
        world.armInnerSprite.setRotation(innerSwing * std::cos(p));
        world.treadSprite.setRotation(innerSwing * std::cos(p));
        world.heldPackageSprite.setRotation(outerSwing * std::sin(p));
    }

    // Tested before the move, so the landscape rests at most one step past a bound.
    const float x = world.landscapeSprite.getPosition().x;
    if ((b < 0.f && x > landscapeRightBound) || (b > 0.f && x < landscapeLeftBound)) {
        world.skySprite.move(b * skyScroll, 0.f);
        world.hillsSprite.move(b * hillsScroll, 0.f);
        world.landscapeSprite.move(b * landscapeScroll, 0.f);
    }
}

void tiltCabin(World& world, bool& cabinTilted) {
    if (world.tiltClock.getElapsedTime().asSeconds() <= world.tiltInterval)
        return;
    world.cabinSprite.rotate(cabinTilted ? tiltStep : -tiltStep);
    cabinTilted = !cabinTilted;
    world.tiltInterval =
        std::cos(world.animationClock.getElapsedTime().asSeconds()) + tiltIntervalMean;
    world.tiltClock.restart();
}

void advanceTreadFrame(Clock& treadClock, int& treadFrame) {
    if (treadClock.getElapsedTime().asSeconds() <= treadFramePeriod)
        return;
    treadFrame = (treadFrame + 1) % 3;
    treadClock.restart();
}
