#pragma once

#include <SFML/Window/Keyboard.hpp>

// The controller reads the keyboard through this seam: the real-time key state in the
// game, a scripted key state in tests.
namespace keys {

using Reader = bool (*)(sf::Keyboard::Key key);

// True while the key is held down.
bool pressed(sf::Keyboard::Key key);

// Replaces the reader; pass nullptr to go back to the real keyboard.
void setReader(Reader reader);

} // namespace keys
