#pragma once

#include <string>

namespace sf {
class Font;
class Music;
class SoundBuffer;
class Texture;
} // namespace sf

// Every asset the game loads goes through here, at start-up and during play. Before SFML
// decodes a file, the guard weighs what the file declares and holds against the budget
// of its kind (AssetBudget.h): pixels and decoded bytes per image, samples per sound,
// glyph size per font; the work of every look is bounded by the file's size. A file that
// would make SFML hang, crash or take gigabytes is refused with one line on sf::err()
// that names it and says why, and the object is left as it was. Any other file goes on
// to SFML, which loads it or reports it in its own words, also in one line.
namespace assets {

// Says in one line when the working directory holds no assets/ folder: then every load
// fails for one reason, the folder the game was started from.
void reportMissingFolder();

// Any image format SFML's decoder reads: PNG, JPEG, BMP, GIF, TGA, PSD, HDR, PIC, PNM.
bool loadTexture(sf::Texture& texture, const std::string& path);

// A font whose glyphs stay within the budget at the size the interface draws them.
bool loadFont(sf::Font& font, const std::string& path, unsigned characterSize);

// The sound effect: decoded once, whole, within the effect budget.
bool loadSoundBuffer(sf::SoundBuffer& buffer, const std::string& path);

// The tune, streamed while it plays.
bool openMusic(sf::Music& music, const std::string& path);

} // namespace assets
