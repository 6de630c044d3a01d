#pragma once

#include <SFML/Graphics/Color.hpp>

namespace sf {
class Image;
class Sprite;
class Texture;
} // namespace sf
struct Hud;

// The colours of one stat bar, from low to high values.
struct BarPalette {
    sf::Color low;  // value below 0.5
    sf::Color mid;  // value from 0.5 to below 0.8
    sf::Color high; // value 0.8 and above
};

// One stat bar: a white image, its texture and its sprite in the Hud, the stat it shows,
// its colours and its place. The sprite's colour is the bar's colour; its x scale is
// the stat, so the bar is as long as the stat is high.
struct StatBar {
    sf::Image Hud::*image;
    sf::Texture Hud::*texture;
    sf::Sprite Hud::*sprite;
    float Hud::*stat; // 0 to 1
    BarPalette palette;
    float y; // px, the bar's top edge; every bar starts at x 100
};

// The four bars, in the order they are built, refreshed and drawn. Radiation runs the
// other way from oxygen and moisture: low shows green.
extern const StatBar statBars[4];

// The colour a bar shows for a stat value.
sf::Color barColour(float value, const BarPalette& palette);

// Builds a bar of the Hud: its white image, its texture, and the sprite at its place.
void makeBar(Hud& hud, const StatBar& bar);

// Colours and sizes a bar by its stat.
void showStat(Hud& hud, const StatBar& bar);
