#include "app/DisplayConnection.h"

#if defined(__linux__) || defined(__FreeBSD__)
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int trueColourBits = 24; // red, green and blue together

// SFML draws on the double-buffered RGBA visual with the most colour bits. Unless one
// of 24 bits or more has the screen's own depth, it takes one of another depth (the
// 32-bit ones a 16-bit server offers for compositing), and its window fails to open.
bool hasTrueColourGlVisual(Display* display) {
    XVisualInfo wanted{};
    wanted.screen = DefaultScreen(display);
    wanted.depth = DefaultDepth(display, wanted.screen);
    int count = 0;
    XVisualInfo* visuals =
        XGetVisualInfo(display, VisualScreenMask | VisualDepthMask, &wanted, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        int gl = 0, rgba = 0, doubleBuffer = 0, red = 0, green = 0, blue = 0;
        glXGetConfig(display, &visuals[i], GLX_USE_GL, &gl);
        glXGetConfig(display, &visuals[i], GLX_RGBA, &rgba);
        glXGetConfig(display, &visuals[i], GLX_DOUBLEBUFFER, &doubleBuffer);
        glXGetConfig(display, &visuals[i], GLX_RED_SIZE, &red);
        glXGetConfig(display, &visuals[i], GLX_GREEN_SIZE, &green);
        glXGetConfig(display, &visuals[i], GLX_BLUE_SIZE, &blue);
        found = gl && rgba && doubleBuffer && red + green + blue >= trueColourBits;
    }
    if (visuals)
        XFree(visuals);
    return found;
}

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
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase))
        problem = "the X server on " + server + " has no OpenGL (GLX), which the game draws with";
    else if (!hasTrueColourGlVisual(display))
        problem = "the X server on " + server + " runs at a colour depth of " +
                  std::to_string(DefaultDepth(display, DefaultScreen(display))) +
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
