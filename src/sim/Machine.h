#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include "sim/MachineType.h"

// One machine standing on the planet: a plain value. Its sprite shows a texture owned
// by the Colony; copies share that texture.
struct Machine {
    bool placed = false;       // set down on the planet; every stored record has it true
    int kind = Oxygenator;     // MachineType
    sf::Vector2f position;     // px, relative to the landscape layer's position
    sf::Sprite sprite;         // draws the machine
    float oxygenRate = 0.f;    // added to oxygen at every stat tick
    float moistureRate = 0.f;  // added to moisture at every stat tick
    float radiationRate = 0.f; // added to radiation at every stat tick
    float energyRate = 0.f;    // added to energy at every stat tick

    // Sets up the record as a fresh, unplaced machine of the kind; the sprite is kept.
    void setType(int newKind);
};
