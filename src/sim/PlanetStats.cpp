#include "sim/PlanetStats.h"

#include "sim/Machine.h"

namespace {

// When each kind unlocks, indexed by MachineType: every condition of its row holds.
struct Condition {
    float PlanetStats::*stat = nullptr; // none: the row has no further condition
    bool above = true;                  // the stat must be above the value, else below
    float value = 0.f;                  // compared strictly
};
struct UnlockRule {
    Condition first, second;
};
const Condition none;
// The two waste machines unlock together: plenty of energy, and some moisture.
const UnlockRule wasteRule = {{&PlanetStats::energy, true, 0.75f},
                              {&PlanetStats::moisture, true, 0.25f}};
const UnlockRule unlockRules[orderableKinds] = {
    {none, none},                                    // Oxygenator: never locked
    {{&PlanetStats::oxygen, true, 0.25f}, none},     // SolarPanel
    {{&PlanetStats::energy, true, 0.25f}, none},     // Vaporizer
    wasteRule,                                       // TrashCompactor
    wasteRule,                                       // ToxicWasteDisposal
    {{&PlanetStats::radiation, false, 0.01f}, none}, // Planter
};

bool holds(const Condition& condition, const PlanetStats& stats) {
    if (!condition.stat)
        return true;
    const float stat = stats.*condition.stat;
    return condition.above ? stat > condition.value : stat < condition.value;
}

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

void unlockMachines(bool (&locked)[orderableKinds], const PlanetStats& stats) {
    for (int kind = 0; kind < orderableKinds; ++kind) {
        const UnlockRule& rule = unlockRules[kind];
        if (rule.first.stat && holds(rule.first, stats) && holds(rule.second, stats))
            locked[kind] = false;
    }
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
