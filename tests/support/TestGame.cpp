#include "support/TestGame.h"

#include <bitset>
#include <cstdlib>

#include "app/Clock.h"
#include "app/Keys.h"

namespace {

std::bitset<sf::Keyboard::KeyCount> heldKeys; // keys the test holds down

bool readScripted(sf::Keyboard::Key key) {
    return key >= 0 && key < sf::Keyboard::KeyCount && heldKeys.test(key);
}

} // namespace

namespace scriptedKeys {
void hold(sf::Keyboard::Key key) { heldKeys.set(key); }
void release(sf::Keyboard::Key key) { heldKeys.reset(key); }
void releaseAll() { heldKeys.reset(); }
} // namespace scriptedKeys

void useTestSeams() {
    gameTime::useVirtualTime();
    keys::setReader(&readScripted);
    scriptedKeys::releaseAll();
    // The game never seeds std::rand; reseeding with 1 replays the sequence of a fresh run.
    std::srand(1);
}

TestGame::TestGame() {
    useTestSeams();
    game = std::make_unique<Game>();
    game->start();
    target.create(600, 337);
    defaultView = target.getDefaultView();
}

void TestGame::frame(float seconds) {
    gameTime::advance(sf::seconds(seconds));
    game->frame(target, defaultView);
    target.display();
}

void TestGame::frames(int count, float seconds) {
    for (int i = 0; i < count; ++i)
        frame(seconds);
}

void TestGame::press(sf::Keyboard::Key key) {
    scriptedKeys::hold(key);
    frame(0.2f); // past the 0.19 s key delay
    scriptedKeys::release(key);
}

void TestGame::startPlaying() {
    press(sf::Keyboard::Space);
    press(sf::Keyboard::Space);
}

sf::Image TestGame::screenshot() const { return target.getTexture().copyToImage(); }
