#pragma once

#include <SFML/Window/Keyboard.hpp>

// The controller reads the keyboard through this seam: the real-time key state in the
// game, a scripted key state in tests.
namespace keys {

using Reader = bool (*)(sf::Keyboard::Key key);

// True while the key is held down. The real keyboard is read once per step: every key
// asked about until the next newStep() comes from the same reading.
bool pressed(sf::Keyboard::Key key);

// Starts a controller step: the next key asked about reads the keyboard afresh.
void newStep();

// Replaces the reader; pass nullptr to go back to the real keyboard.
void setReader(Reader reader);

} // namespace keys
