#pragma once

namespace sf {
class Music;
}

// Opens the background tune, quiet and looping, and starts it.
void startMusic(sf::Music& music);
