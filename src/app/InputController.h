#pragma once

#include <SFML/Window/Event.hpp>

#include "app/Clock.h"

struct RobotRig;

// Turns the real-time key state into game states. Space, X, Enter and the menu keys are
// debounced through one shared clock; the drive keys are read as held.
struct InputController {
    sf::Event event{};    // the record the frame loop polls window events into
    Clock keyClock;       // time since the last accepted debounced press
    float keyDelay = 0.f; // s; least time between two accepted debounced presses

    // The state that the keys make of the current state.
    int step(int state, RobotRig& rig);

private:
    // Pressed, and more than keyDelay since the last accepted press; restarts keyClock.
    bool debounced(sf::Keyboard::Key key);
};

// The state a drive ends in once its key is released.
int releaseState(int driveState, const RobotRig& rig);
