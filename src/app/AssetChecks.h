#pragma once

#include <string>

namespace sf {
class Music;
class SoundBuffer;
class Texture;
} // namespace sf

// Every asset load goes through these. Each looks at the file before SFML does and
// refuses the few kinds of damage that make SFML 2.5 allocate gigabytes or spend many
// seconds before it fails (see docs/reliability.md). A refused file is reported on
// sf::err() in one line, like any failed load, and the object is left as it was.
namespace assets {

// An image is refused unless it is a PNG whose size a texture can take.
bool loadTexture(sf::Texture& texture, const std::string& path);

// A sound is refused when its header claims far more samples than the file can hold.
bool loadSoundBuffer(sf::SoundBuffer& buffer, const std::string& path);

// A tune is refused when its sample rate or channel count is beyond any real one, since
// the stream reserves a second of samples by the header.
bool openMusic(sf::Music& music, const std::string& path);

} // namespace assets

// Opens the background tune, quiet and looping, and starts it.
void startMusic(sf::Music& music);
