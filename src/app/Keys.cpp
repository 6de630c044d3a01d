#include "app/Keys.h"

namespace {

keys::Reader reader = nullptr; // scripted key state, or nullptr for the real keyboard

} // namespace

namespace keys {

bool pressed(sf::Keyboard::Key key) {
    return reader ? reader(key) : sf::Keyboard::isKeyPressed(key);
}

void setReader(Reader newReader) { reader = newReader; }

} // namespace keys
