/*
 * Opens and at once closes a connection to the default X display; other platforms always answer
 * true.
 */
#include "app/DisplayCheck.h"

#if defined(__linux__) || defined(__FreeBSD__)
#include <X11/Xlib.h>

bool displayAvailable() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}
#else
bool displayAvailable() { return true; }
#endif
