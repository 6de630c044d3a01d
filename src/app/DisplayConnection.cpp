#include "app/DisplayConnection.h"

#if defined(__linux__) || defined(__FreeBSD__)
#include <X11/Xlib.h>

namespace {

// SFML draws on a double-buffered RGBA visual with the most colour bits. On a server
// whose screen is shallower than 24 bits it takes one of another depth (the 32-bit ones a
// 16-bit server offers for compositing), and its window fails to open.
constexpr int trueColourDepth = 24; // bits

} // namespace

DisplayConnection::DisplayConnection() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        problem = "no display to open the window on";
        missing = true;
        return;
    }
    native = display;
    const std::string server = DisplayString(display);
    // Asked of the server alone: OpenGL's own client would start a second driver for this
    // connection, beside the one SFML starts for its own.
    int opcode = 0, event = 0, error = 0;
    const int depth = DefaultDepth(display, DefaultScreen(display));
    if (!XQueryExtension(display, "GLX", &opcode, &event, &error))
        problem = "the X server on " + server + " has no OpenGL (GLX), which the game draws with";
    else if (depth < trueColourDepth)
        problem = "the X server on " + server + " runs at a colour depth of " +
                  std::to_string(depth) +
                  " bits, where OpenGL cannot draw the game; run it at 24-bit depth";
}

DisplayConnection::~DisplayConnection() {
    if (native)
        XCloseDisplay(static_cast<Display*>(native));
}
#else
DisplayConnection::DisplayConnection() = default;
DisplayConnection::~DisplayConnection() = default;
#endif
