/*
 * Empties the window's event queue, passing focus changes to the key seam and stopping at the
 * first close request.
 */
#include "app/WindowEvents.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include "app/Keys.h"

bool drainWindowEvents(sf::Window& window, sf::Event& event) {
    while (window.pollEvent(event)) {
        switch (event.type) {
        case sf::Event::Closed:
            // Later events stay queued; the caller closes the window straight away.
            return false;
        case sf::Event::GainedFocus:
            keys::setFocused(true);
            break;
        case sf::Event::LostFocus:
            keys::setFocused(false);
            break;
        default:
            break;
        }
    }
    return true;
}
