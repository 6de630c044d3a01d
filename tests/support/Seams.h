#pragma once

#include <SFML/Window/Keyboard.hpp>

// Scripted keyboard: the keys held down, read by the controller in place of the real
// keyboard once useTestSeams() has run.
namespace scriptedKeys {
void hold(sf::Keyboard::Key key);
void release(sf::Keyboard::Key key);
void releaseAll();
// The scripted state of a key: the key reader that useTestSeams() hands the controller.
bool read(sf::Keyboard::Key key);
} // namespace scriptedKeys

// Switches the process to virtual time and scripted keys, all released, and sets
// std::rand back to where a fresh run of the game finds it. Objects with clocks must be
// constructed after this.
void useTestSeams();

// Puts the seams in place when constructed: the first member of an object whose later
// members have clocks.
struct TestSeams {
    TestSeams() { useTestSeams(); }
};

// Where packages land. The game never seeds std::rand, so its landing spots are the C
// library's unseeded sequence, which std::srand(1) replays. The tests that need to know
// where a package lies use glibc's: its first std::rand() of a run is 1804289383, which
// the game takes modulo its 500 landing spots, 383; so the first package of a fresh run
// lands 383 px right of the robot (x 200), 583 px into the landscape.
constexpr float freshRunLandingX = 583.f;

// Sets std::rand back to where a fresh run finds it, so the next package lands at
// freshRunLandingX. Throws std::runtime_error, saying why, where the C library's
// sequence is not glibc's.
void replayFreshRun();

// Seeds std::rand so that the next package lands within reach of a robot that has not
// driven, whatever the C library: a run that only needs a package in its arms is spared
// the drive of thousands of frames.
void seedNearLanding();
