#include "app/Keys.h"

#if defined(__linux__) || defined(__FreeBSD__)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#define TESMAR_KEYMAP_SNAPSHOT 1
#endif

namespace {

keys::Reader reader = nullptr; // scripted key state, or nullptr for the real keyboard
bool focused = false;          // the game's window has the keyboard focus

#ifdef TESMAR_KEYMAP_SNAPSHOT
// sf::Keyboard::isKeyPressed asks the X server for the whole keyboard at every call: one
// round trip that the frame waits for, up to four times a frame. Since the frame rate
// sets the driving speed, one reading of the whole keyboard answers every key of a step.
Display* display = nullptr; // the entry point's connection; nullptr: ask SFML
char keymap[32];            // one bit per keycode, from XQueryKeymap
bool keymapCurrent = false; // keymap holds this step's reading

// The keys the game plays with; any other key is read through SFML.
KeySym keysymOf(sf::Keyboard::Key key) {
    switch (key) {
    case sf::Keyboard::Space:
        return XK_space;
    case sf::Keyboard::X:
        return XK_X;
    case sf::Keyboard::Enter:
        return XK_Return;
    case sf::Keyboard::Left:
        return XK_Left;
    case sf::Keyboard::Right:
        return XK_Right;
    default:
        return NoSymbol;
    }
}

bool realKeyPressed(sf::Keyboard::Key key) {
    const KeySym keysym = keysymOf(key);
    if (keysym == NoSymbol || !display)
        return sf::Keyboard::isKeyPressed(key);
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0)
        return false;
    if (!keymapCurrent) {
        XQueryKeymap(display, keymap);
        keymapCurrent = true;
    }
    return (keymap[code / 8] & (1 << (code % 8))) != 0;
}
#else
bool realKeyPressed(sf::Keyboard::Key key) { return sf::Keyboard::isKeyPressed(key); }
#endif

} // namespace

namespace keys {

bool pressed(sf::Keyboard::Key key) {
    if (reader)
        return reader(key);
    // The real key state is the whole keyboard's, whichever window the keys are typed in.
    return focused && realKeyPressed(key);
}

void newStep() {
#ifdef TESMAR_KEYMAP_SNAPSHOT
    keymapCurrent = false;
#endif
}

void setReader(Reader newReader) { reader = newReader; }

void readFrom(void* nativeDisplay) {
#ifdef TESMAR_KEYMAP_SNAPSHOT
    display = static_cast<Display*>(nativeDisplay);
#else
    (void)nativeDisplay;
#endif
}

void setFocused(bool windowFocused) { focused = windowFocused; }

} // namespace keys
