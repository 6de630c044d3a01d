#include "support/Seams.h"

#include <bitset>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/Clock.h"
#include "app/Keys.h"

namespace {

std::bitset<sf::Keyboard::KeyCount> heldKeys; // keys held down by the script

constexpr int glibcFirstRand = 1804289383; // std::rand() after std::srand(1), with glibc

} // namespace

namespace scriptedKeys {
void hold(sf::Keyboard::Key key) { heldKeys.set(key); }
void release(sf::Keyboard::Key key) { heldKeys.reset(key); }
void releaseAll() { heldKeys.reset(); }
bool read(sf::Keyboard::Key key) {
    return key >= 0 && key < sf::Keyboard::KeyCount && heldKeys.test(key);
}
} // namespace scriptedKeys

void useTestSeams() {
    gameTime::useVirtualTime();
    keys::setReader(&scriptedKeys::read);
    scriptedKeys::releaseAll();
    std::srand(1);
}

void replayFreshRun() {
    std::srand(1);
    const int first = std::rand();
    std::srand(1);
    if (first != glibcFirstRand)
        throw std::runtime_error(
            "this C library's first std::rand() is " + std::to_string(first) + ", not glibc's " +
            std::to_string(glibcFirstRand) +
            ": the first package of a run lands elsewhere than the tests expect (see "
            "tests/support/Seams.h)");
}

void seedNearLanding() {
    // Less than 100 of the 500 spots right of the robot: drawn left of x 300, within reach.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 500 < 100) {
            std::srand(seed);
            return;
        }
    }
}
