#include "app/InputController.h"

#include "app/GameState.h"
#include "app/Keys.h"
#include "world/RobotRig.h"

namespace {

// Held test: time is not looked at and the key clock is not touched.
bool held(sf::Keyboard::Key key) { return keys::pressed(key); }

// The drive states that Right and Left lead to from a standing robot.
int driveFromStanding(int state) {
    if (held(sf::Keyboard::Right))
        return DriveRight;
    if (held(sf::Keyboard::Left))
        return DriveLeft;
    return state;
}

} // namespace

bool InputController::debounced(sf::Keyboard::Key key) {
    if (!keys::pressed(key))
        return false;
    if (keyClock.getElapsedTime().asSeconds() <= keyDelay)
        return false; // too early: the press is lost, not delayed
    keyClock.restart();
    return true;
}

int InputController::step(int state, RobotRig& rig) {
    keys::newStep();
    switch (state) {
    case Title:
        return debounced(sf::Keyboard::Space) ? Intro : state;
    case Intro:
        return debounced(sf::Keyboard::Space) ? Carrying : state;
    case Idle:
        if (debounced(sf::Keyboard::Space)) {
            rig.armsExtended = true;
            return ArmsExtended;
        }
        if (debounced(sf::Keyboard::X))
            return OpenMenu;
        return driveFromStanding(state);
    case ArmsExtended:
        if (debounced(sf::Keyboard::Space)) {
            rig.armsExtended = false;
            return RetractArms;
        }
        return driveFromStanding(state);
    case Carrying:
        if (debounced(sf::Keyboard::Space)) {
            rig.carrying = false;
            return DropPackage;
        }
        return driveFromStanding(state);
    case PackageLanded:
        return driveFromStanding(state);
    case DriveRight:
        return held(sf::Keyboard::Right) ? state : releaseState(state, rig);
    case DriveLeft:
        return held(sf::Keyboard::Left) ? state : releaseState(state, rig);
    case Menu:
        if (debounced(sf::Keyboard::Right))
            return MenuNext;
        if (debounced(sf::Keyboard::Left))
            return MenuPrevious;
        if (debounced(sf::Keyboard::Enter))
            return ConfirmMenu;
        return state;
    case MissionComplete:
        // The win holds for good: the next update turns Idle back into MissionComplete.
        return debounced(sf::Keyboard::Space) ? Idle : state;
    default: // one-frame states and the descent read no key
        return state;
    }
}

int releaseState(int driveState, const RobotRig& rig) {
    if (rig.droppedType >= 0)
        return PackageLanded;
    if (rig.carrying)
        return rig.carriedType >= 0 ? Carrying : driveState;
    return rig.armsExtended ? ArmsExtended : Idle;
}
