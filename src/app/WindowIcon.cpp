#include "app/WindowIcon.h"

#include <SFML/Window/Window.hpp>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX // windows.h's min and max macros would break the standard library's
#endif
#include <windows.h>

namespace {

constexpr int programIcon = 1; // the resource number of the icon in tesmar.exe

void setIcon(HWND window, WPARAM kind, int widthMetric, int heightMetric) {
    const HANDLE icon =
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(programIcon), IMAGE_ICON,
                   GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), 0);
    if (icon)
        SendMessageW(window, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
}

} // namespace

void showProgramIcon(sf::Window& window) {
    const HWND handle = window.getSystemHandle();
    setIcon(handle, ICON_BIG, SM_CXICON, SM_CYICON);
    setIcon(handle, ICON_SMALL, SM_CXSMICON, SM_CYSMICON);
}
#else
void showProgramIcon(sf::Window&) {}
#endif
