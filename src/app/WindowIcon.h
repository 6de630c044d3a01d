#pragma once

namespace sf {
class Window;
}

// Gives the window the program's own icon, for its title bar and the taskbar. On Windows
// SFML registers its window class without one, so the window would wear Windows' default
// icon although tesmar.exe carries the game's; elsewhere the desktop entry names it, and
// this does nothing.
void showProgramIcon(sf::Window& window);
