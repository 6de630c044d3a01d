/*
 * Builds and refreshes the Hud's four stat bars from one table of pointers to members, so the same
 * code reaches each bar's image, texture, sprite and stat in the Hud. makeBar gives a bar's sprite
 * a white 90×20 texture and its place, and must run before showStat, which tints that sprite by
 * the band its stat falls in and stretches it sideways by the stat.
 */
#include "ui/StatBars.h"

#include "ui/Hud.h"

namespace {

constexpr float midThreshold = 0.5f;  // from here the bar shows its middle colour
constexpr float highThreshold = 0.8f; // from here the bar shows its third colour

constexpr unsigned barWidth = 90;  // px, at a stat of 1
constexpr unsigned barHeight = 20; // px
constexpr float barX = 100.f;      // px

} // namespace

// The bars' tops are 22 px apart (4, 26, 48, 70), so each 20 px bar leaves a 2 px gap above the
// next.
const StatBar statBars[4] = {
    {&Hud::oxygenBarImage,
     &Hud::oxygenBarTexture,
     &Hud::oxygenBarSprite,
     &Hud::oxygen,
     {sf::Color::Red, sf::Color::Yellow, sf::Color::Green},
     4.f},
    {&Hud::moistureBarImage,
     &Hud::moistureBarTexture,
     &Hud::moistureBarSprite,
     &Hud::moisture,
     {sf::Color::Red, sf::Color::Yellow, sf::Color::Green},
     26.f},
    {&Hud::radiationBarImage,
     &Hud::radiationBarTexture,
     &Hud::radiationBarSprite,
     &Hud::radiation,
     {sf::Color::Green, sf::Color::Yellow, sf::Color::Red},
     48.f},
    {&Hud::energyBarImage,
     &Hud::energyBarTexture,
     &Hud::energyBarSprite,
     &Hud::energy,
     {sf::Color::White, sf::Color::Cyan, sf::Color::Blue},
     70.f},
};

// Each band includes its lower bound: 0.49 gives low, 0.5 and 0.79 give mid, 0.8 and anything
// above give high.
sf::Color barColour(float value, const BarPalette& palette) {
    if (value < midThreshold)
        return palette.low;
    if (value < highThreshold)
        return palette.mid;
    return palette.high;
}

// The texture copies the image, so the image is created first; with no earlier rectangle, SFML
// gives the sprite the texture's full 90×20 one.
void makeBar(Hud& hud, const StatBar& bar) {
    (hud.*bar.image).create(barWidth, barHeight, sf::Color::White);
    (hud.*bar.texture).loadFromImage(hud.*bar.image);
    (hud.*bar.sprite).setTexture(hud.*bar.texture, false);
    (hud.*bar.sprite).setPosition(barX, bar.y);
}

// The x scale makes the bar 90 × value px wide: a stat of 0.5 draws 45 px in the mid colour, while
// the height stays 20 px.
void showStat(Hud& hud, const StatBar& bar) {
    const float value = hud.*bar.stat;
    (hud.*bar.sprite).setColor(barColour(value, bar.palette));
    (hud.*bar.sprite).setScale(value, 1.f);
}
