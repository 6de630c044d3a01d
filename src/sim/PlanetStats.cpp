#include "sim/PlanetStats.h"

#include "sim/Machine.h"

namespace {

// Thresholds of the unlocks (all strict).
constexpr float solarOxygen = 0.25f;      // Solar Panel: oxygen above
constexpr float vaporEnergy = 0.25f;      // Vaporizer: energy above
constexpr float wasteEnergy = 0.75f;      // waste machines: energy above ...
constexpr float wasteMoisture = 0.25f;    // ... and moisture above
constexpr float planterRadiation = 0.01f; // Planter: radiation below

// Conditions of the recovery (all strict).
constexpr float skyOxygen = 0.75f;     // the sky recovers with oxygen above
constexpr float landMoisture = 0.75f;  // the land recovers with moisture above ...
constexpr float landRadiation = 0.25f; // ... and radiation below
constexpr int recoveredRed = 3;        // both reds below this win the game

float clampStat(float value) {
    if (value > 1.f)
        return 1.f;
    if (value < 0.f)
        return 0.f;
    return value;
}

// Sum of one rate over the machines, in list order.
float totalRate(const std::vector<Machine>& machines, float Machine::*rate) {
    float total = 0.f;
    for (const Machine& machine : machines)
        total += machine.*rate;
    return total;
}

} // namespace

void applyMachineRates(PlanetStats& stats, const std::vector<Machine>& machines) {
    // Each stat gets its whole total in one addition; the limits apply only afterwards.
    stats.oxygen = clampStat(stats.oxygen + totalRate(machines, &Machine::oxygenRate));
    stats.moisture = clampStat(stats.moisture + totalRate(machines, &Machine::moistureRate));
    stats.radiation = clampStat(stats.radiation + totalRate(machines, &Machine::radiationRate));
    stats.energy = clampStat(stats.energy + totalRate(machines, &Machine::energyRate));
}

void unlockMachines(bool (&locked)[6], const PlanetStats& stats) {
    if (stats.oxygen > solarOxygen)
        locked[SolarPanel] = false;
    if (stats.energy > vaporEnergy)
        locked[Vaporizer] = false;
    if (stats.energy > wasteEnergy && stats.moisture > wasteMoisture) {
        locked[TrashCompactor] = false;
        locked[ToxicWasteDisposal] = false;
    }
    if (stats.radiation < planterRadiation)
        locked[Planter] = false;
}

RecoveryStep recoverTints(sf::Color& skyTint, sf::Color& landTint, const PlanetStats& stats) {
    RecoveryStep step;
    if (stats.oxygen > skyOxygen && skyTint.r > 1) {
        --skyTint.g;
        --skyTint.r;
        step.sky = true;
    }
    if (stats.moisture > landMoisture && stats.radiation < landRadiation && landTint.r > 1) {
        --landTint.b;
        --landTint.r;
        step.land = true;
    }
    return step;
}

bool isPlanetRecovered(const sf::Color& skyTint, const sf::Color& landTint) {
    return landTint.r < recoveredRed && skyTint.r < recoveredRed;
}
