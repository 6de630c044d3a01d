#pragma once

#include <string>

// The game's own connection to the window system, opened before anything of SFML's and
// held until the program ends.
//
// It finds out whether the game can open its window here at all: without a display, on
// an X server without OpenGL (GLX), or on one without a 24-bit colour visual that OpenGL
// can draw on, SFML aborts or crashes without a word. And it stays open: an X server
// whose last client leaves resets itself, so a connection closed before SFML opened its
// own would, on a server with no other client, bring about the very failure it looked
// for. The keyboard is read through it too.
struct DisplayConnection {
    std::string problem;    // empty when the window can open; else what is missing, in words
    bool missing = false;   // there is no display at all
    void* native = nullptr; // Xlib's Display on X11; nullptr elsewhere or without a display

    DisplayConnection();
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
};
