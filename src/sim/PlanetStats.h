#pragma once

#include <vector>

#include <SFML/Graphics/Color.hpp>

#include "sim/MachineType.h"

struct Machine;

// The four planet stats, each within 0 to 1 after a tick.
struct PlanetStats {
    float oxygen = 0.f;    // raises the sky's recovery and unlocks the Solar Panel
    float moisture = 0.f;  // with low radiation, lets the land recover
    float radiation = 0.f; // the stat to bring down
    float energy = 0.f;    // unlocks the Vaporizer and the waste machines
};

// Adds every machine's rates to the stats, one total per stat, then clamps each to 0..1.
void applyMachineRates(PlanetStats& stats, const std::vector<Machine>& machines);

// Clears the lock flags (indexed by MachineType 0 to 5) whose thresholds the stats pass.
// Flags are never set again.
void unlockMachines(bool (&locked)[orderableKinds], const PlanetStats& stats);

// What one recovery step changed.
struct RecoveryStep {
    bool sky = false;  // the sky tint fell
    bool land = false; // the land tint fell
};

// One recovery step: high oxygen turns the sky towards blue, high moisture with low
// radiation turns the land towards green.
RecoveryStep recoverTints(sf::Color& skyTint, sf::Color& landTint, const PlanetStats& stats);

// True once both tints have turned far enough: the game is won.
bool isPlanetRecovered(const sf::Color& skyTint, const sf::Color& landTint);
