#include "sim/Machine.h"

namespace {

struct Rates {
    float oxygen, moisture, radiation, energy; // per stat tick
};

// Rates of the orderable kinds, indexed by MachineType.
constexpr Rates kindRates[orderableKinds] = {
    {0.01f, 0.f, 0.f, 0.f},        // Oxygenator
    {0.f, 0.f, 0.f, 0.05f},        // SolarPanel
    {-0.01f, 0.025f, 0.f, -0.01f}, // Vaporizer
    {-0.03f, 0.f, -0.01f, -0.02f}, // TrashCompactor
    {0.f, 0.f, -0.1f, -0.1f},      // ToxicWasteDisposal
    {0.1f, -0.05f, 0.f, 0.f},      // Planter
};

} // namespace

void Machine::setType(int newKind) {
    placed = false;
    kind = newKind;
    position = sf::Vector2f(0.f, 0.f);
    // The tower and anything that is not an orderable kind change nothing.
    const Rates rates = (newKind >= 0 && newKind < orderableKinds) ? kindRates[newKind] : Rates{};
    oxygenRate = rates.oxygen;
    moistureRate = rates.moisture;
    radiationRate = rates.radiation;
    energyRate = rates.energy;
}
