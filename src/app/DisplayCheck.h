#pragma once

// True when a window can be opened. Without a display SFML would abort the program
// while creating the window, so the entry point asks first.
bool displayAvailable();
