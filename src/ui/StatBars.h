#pragma once

#include <SFML/Graphics/Color.hpp>

// The colours of one stat bar, from low to high values.
struct BarPalette {
    sf::Color low;  // value below 0.5
    sf::Color mid;  // value from 0.5 to below 0.8
    sf::Color high; // value 0.8 and above
};

// Palettes of the four bars. Radiation runs the other way: low shows green.
const BarPalette oxygenPalette = {sf::Color::Red, sf::Color::Yellow, sf::Color::Green};
const BarPalette moisturePalette = {sf::Color::Red, sf::Color::Yellow, sf::Color::Green};
const BarPalette radiationPalette = {sf::Color::Green, sf::Color::Yellow, sf::Color::Red};
const BarPalette energyPalette = {sf::Color::White, sf::Color::Cyan, sf::Color::Blue};

// The colour a bar shows for a stat value.
sf::Color barColour(float value, const BarPalette& palette);
