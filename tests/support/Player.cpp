/*
 * Plays a Game by holding and releasing scripted keys and running frames through the frame
 * function it is given, counting played seconds and frames so that every wait is bounded. The
 * small steps (hold, press, drive, wait) combine into play steps (start, set down, order, land,
 * fetch, bring); each checks the state it should reach and throws Stuck, naming the state seen,
 * when the game does not reach it.
 */
#include "support/Player.h"

#include <utility>

#include "app/Game.h"
#include "app/GameState.h"
#include "support/Seams.h"
#include "ui/Delivery.h"
#include "world/World.h"

namespace {

constexpr float landingLimitSeconds = 100.f; // a descent takes about 5 s at most
constexpr float reachLimitSeconds = 100.f;   // 2000 px of driving at 0.025 px a frame

} // namespace

// runFrame runs one game frame of the given length; frameSeconds is the length used when none is
// given.
Player::Player(Game& game, FrameRunner runFrame, float frameSeconds)
    : game(game), runFrame(std::move(runFrame)), frameSeconds(frameSeconds) {}

void Player::frame() { frame(frameSeconds); }

// played is the sum of all frame lengths run, which the waits measure their limits against.
void Player::frame(float seconds) {
    runFrame(seconds);
    played += seconds;
    ++frameCount;
}

void Player::frames(int count) { frames(count, frameSeconds); }

void Player::frames(int count, float seconds) {
    for (int i = 0; i < count; ++i)
        frame(seconds);
}

void Player::hold(Key key) { scriptedKeys::hold(key); }
void Player::release(Key key) { scriptedKeys::release(key); }
void Player::releaseAll() { scriptedKeys::releaseAll(); }

// The key is down for exactly one frame of pressSeconds; the next frame finds it released.
void Player::press(Key key) {
    hold(key);
    frame(pressSeconds);
    release(key);
}

// The frame after the release lets the game see the key up before the caller goes on.
void Player::drive(Key key, int count, float seconds) {
    hold(key);
    frames(count, seconds);
    release(key);
    frame(seconds);
}

bool Player::driveUntil(Key key, const std::function<bool()>& done, float limitSeconds,
                        float seconds) {
    hold(key);
    const bool held = waitUntil(done, limitSeconds, seconds);
    release(key);
    frame(seconds);
    return held;
}

// done is tested before each frame, so a condition already met returns true at once; the limit is
// tested only after done fails, so play can run up to one frame past it.
bool Player::waitUntil(const std::function<bool()>& done, float limitSeconds, float seconds) {
    const float until = played + limitSeconds;
    while (!done()) {
        if (played > until)
            return false;
        frame(seconds);
    }
    return true;
}

// The first Space leaves the title and the second leaves the intro.
void Player::startPlaying() {
    press(sf::Keyboard::Space);
    press(sf::Keyboard::Space);
    expectState(Carrying, "Space on the title and on the intro");
}

void Player::setDown() {
    expectState(Carrying, "carrying a machine to set down");
    press(sf::Keyboard::Space);
    expectState(Idle, "Space to set the machine down");
}

void Player::standByTheTower() {
    startPlaying();
    setDown();
    if (!game.colony.hasTower())
        throw Stuck("Player: no tower stands after setting it down");
}

// Planter is reached by one Left, any other slot by that many Rights counted from slot 0; the
// check then throws if the selector rests elsewhere.
void Player::selectInMenu(int kind) {
    press(sf::Keyboard::X);
    expectState(Menu, "X to open the menu");
    if (kind == Planter) {
        press(sf::Keyboard::Left);
    } else {
        for (int i = 0; i < kind; ++i)
            press(sf::Keyboard::Right);
    }
    if (game.hud.selection != kind)
        throw Stuck("Player: the selector rests on slot " + std::to_string(game.hud.selection) +
                    ", not on slot " + std::to_string(kind));
}

// A locked machine throws before the menu opens, so no keys are pressed for it.
void Player::order(int kind) {
    expectState(Idle, "standing, to call the mothership");
    if (game.hud.locked[kind])
        throw Stuck("Player: machine " + std::to_string(kind) + " is locked");
    selectInMenu(kind);
    press(sf::Keyboard::Enter);
    expectState(AirDropDescent, "Enter in the menu");
}

void Player::waitForLanding(float seconds) {
    if (!waitUntil([this] { return game.hud.state != AirDropDescent; }, landingLimitSeconds,
                   seconds))
        throw Stuck("Player: the package did not land");
    expectState(PackageLanded, "the descent");
}

void Player::fetchPackage() {
    if (!driveUntil(
            sf::Keyboard::Right, [this] { return packageInReach(game.world, game.rig); },
            reachLimitSeconds))
        throw Stuck("Player: the package did not come within reach");
    expectState(Carrying, "stopping with the package within reach");
}

// The count taken before the order lets the check below require exactly one new machine, of this
// kind and last in the list.
void Player::bring(int kind) {
    const std::size_t standing = game.colony.machines.size();
    order(kind);
    waitForLanding();
    fetchPackage();
    if (game.rig.carriedType != kind)
        throw Stuck("Player: the robot picked up machine " + std::to_string(game.rig.carriedType) +
                    ", not " + std::to_string(kind));
    setDown();
    if (game.colony.machines.size() != standing + 1 || game.colony.machines.back().kind != kind)
        throw Stuck("Player: machine " + std::to_string(kind) + " does not stand in the colony");
}

// Positive once the landscape moves left: at x -3050 the robot has driven 500 px.
float Player::distanceDriven() const {
    return landscapeStartX - game.world.landscapeSprite.getPosition().x;
}

// The message names the step and both states, so a failing test shows where play went off.
void Player::expectState(int state, const std::string& step) const {
    if (game.hud.state != state)
        throw Stuck("Player: after " + step + " the state is " + std::to_string(game.hud.state) +
                    ", not " + std::to_string(state));
}
