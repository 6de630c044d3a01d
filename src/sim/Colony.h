#pragma once

#include <vector>

#include <SFML/Graphics/Texture.hpp>

#include "app/Clock.h"
#include "sim/Machine.h"

namespace sf {
class RenderTarget;
}
struct World;

// The machines standing on the planet, and the image of every machine kind. The list
// is declared after the textures so no sprite outlives the texture it shows.
struct Colony {
    Clock tickClock;                // paces the stat tick
    sf::Texture solarTexture;       // SolarPanel
    sf::Texture incineratorTexture; // TrashCompactor
    sf::Texture toxicTexture;       // ToxicWasteDisposal
    sf::Texture oxygenTexture;      // Oxygenator; read again at every Oxygenator placement
    sf::Texture planterTexture;     // Planter, and any kind outside 0 to 6
    sf::Texture vaporTexture;       // Vaporizer
    sf::Texture towerTexture;       // Tower
    std::vector<Machine> machines;  // placed machines, in placement order

    Colony() = default;
    Colony(const Colony&) = delete; // the stored sprites point into this object
    Colony& operator=(const Colony&) = delete;

    // Empties the list and reads the seven machine images.
    void load();

    // Gives the machine its kind's image, marks it placed and stores a copy.
    void place(Machine& machine);

    // Draws every placed machine at its position plus the landscape's position.
    void draw(sf::RenderTarget& target, const World& world);

    // True once a tower stands in the colony.
    bool hasTower() const;
};
