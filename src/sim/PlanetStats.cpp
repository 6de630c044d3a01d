#include "sim/PlanetStats.h"

#include "sim/Machine.h"

namespace {

// Thresholds of the unlocks (all strict).
constexpr float solarOxygen = 0.25f;     // Solar Panel: oxygen above
constexpr float vaporEnergy = 0.25f;     // Vaporizer: energy above
constexpr float wasteEnergy = 0.75f;     // waste machines: energy above ...
constexpr float wasteMoisture = 0.25f;   // ... and moisture above
constexpr float planterRadiation = 0.01f; // Planter: radiation below

// Conditions of the recovery (all strict).
constexpr float skyOxygen = 0.75f;      // the sky recovers with oxygen above
constexpr float landMoisture = 0.75f;   // the land recovers with moisture above ...
constexpr float landRadiation = 0.25f;  // ... and radiation below
constexpr int recoveredRed = 3;         // both reds below this win the game

float clampStat(float value) {
    if (value > 1.f)
        return 1.f;
    if (value < 0.f)
        return 0.f;
    return value;
}

} // namespace

void applyMachineRates(PlanetStats& stats, const std::vector<Machine>& machines) {
    float oxygen = 0.f;
    for (const Machine& machine : machines)
        oxygen += machine.oxygenRate;
    stats.oxygen = clampStat(stats.oxygen + oxygen);

    float moisture = 0.f;
    for (const Machine& machine : machines)
        moisture += machine.moistureRate;
    stats.moisture = clampStat(stats.moisture + moisture);

    float radiation = 0.f;
    for (const Machine& machine : machines)
        radiation += machine.radiationRate;
    stats.radiation = clampStat(stats.radiation + radiation);

    float energy = 0.f;
    for (const Machine& machine : machines)
        energy += machine.energyRate;
    stats.energy = clampStat(stats.energy + energy);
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
