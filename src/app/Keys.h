#pragma once

#include <SFML/Window/Keyboard.hpp>

// The controller reads the keyboard through this seam: the real-time key state in the
// game, a scripted key state in tests.
namespace keys {

using Reader = bool (*)(sf::Keyboard::Key key);

// True while the key is held down. The real keyboard is read once per step: every key
// asked about until the next newStep() comes from the same reading. While the game's
// window does not have the keyboard focus, every real key reads as released.
bool pressed(sf::Keyboard::Key key);

// Starts a controller step: the next key asked about reads the keyboard afresh.
void newStep();

// Replaces the reader; pass nullptr to go back to the real keyboard.
void setReader(Reader reader);

// The window system connection the real keyboard is read through (an Xlib Display on
// X11; ignored elsewhere). Without one, keys are asked of SFML one at a time.
void readFrom(void* nativeDisplay);

// Follows the keyboard focus of the game's window; the real keyboard counts only while
// the window has it.
void setFocused(bool focused);

} // namespace keys
