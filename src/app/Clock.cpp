#include "app/Clock.h"

#include <SFML/System/Clock.hpp>

namespace {

bool virtualTime = false; // true once a test has taken over the time line
sf::Time virtualNow;      // current virtual time

} // namespace

namespace gameTime {

sf::Time now() {
    if (virtualTime)
        return virtualNow;
    static const sf::Clock realTime;
    return realTime.getElapsedTime();
}

void useVirtualTime() {
    virtualTime = true;
    virtualNow = sf::Time::Zero;
}

void advance(sf::Time step) { virtualNow += step; }

} // namespace gameTime
