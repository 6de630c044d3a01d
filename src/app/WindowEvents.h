#pragma once

namespace sf {
class Event;
class Window;
} // namespace sf

// Drains the window's events into the record. Returns false at a close request, leaving
// the events behind it unread. The keyboard focus goes to the key seam, since keys count
// only while the window has it; every other event is discarded.
bool drainWindowEvents(sf::Window& window, sf::Event& event);
