#pragma once

#include <SFML/System/Time.hpp>

// Every timed step of the game reads its time through this seam. The game runs on
// real time; tests switch to virtual time and advance it frame by frame, so the real
// frame can be driven deterministically without sleeping.
namespace gameTime {

// Current time on the active time line.
sf::Time now();

// Switches to virtual time, starting at zero. Clocks constructed before the switch
// must not be used afterwards.
void useVirtualTime();

// Moves virtual time forward; has no effect on real time.
void advance(sf::Time step);

} // namespace gameTime

// A stopwatch with the interface of sf::Clock, reading gameTime::now().
class Clock {
public:
    Clock() : start(gameTime::now()) {}

    sf::Time getElapsedTime() const { return gameTime::now() - start; }

    sf::Time restart() {
        const sf::Time current = gameTime::now();
        const sf::Time elapsed = current - start;
        start = current;
        return elapsed;
    }

private:
    sf::Time start; // time line reading when the clock was last (re)started
};
