// A machine of each kind: what it does to the planet's stats at every tick, and the
// record the placement reuses.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>

#include "sim/Machine.h"
#include "sim/PlanetStats.h"

namespace {

struct KindCase {
    int kind;
    PlanetStats perTick; // what one machine of the kind adds to each stat at a tick
};

const KindCase kindCases[] = {
    {Oxygenator, {0.01f, 0.f, 0.f, 0.f}},
    {SolarPanel, {0.f, 0.f, 0.f, 0.05f}},
    {Vaporizer, {-0.01f, 0.025f, 0.f, -0.01f}},
    {TrashCompactor, {-0.03f, 0.f, -0.01f, -0.02f}},
    {ToxicWasteDisposal, {0.f, 0.f, -0.1f, -0.1f}},
    {Planter, {0.1f, -0.05f, 0.f, 0.f}},
    // The tower and anything that is no orderable kind change nothing.
    {Tower, {0.f, 0.f, 0.f, 0.f}},
    {NoMachine, {0.f, 0.f, 0.f, 0.f}},
    {7, {0.f, 0.f, 0.f, 0.f}},
    {-2, {0.f, 0.f, 0.f, 0.f}},
    {INT_MAX, {0.f, 0.f, 0.f, 0.f}},
    {INT_MIN, {0.f, 0.f, 0.f, 0.f}},
};

// The machines of a colony: count machines of the kind.
std::vector<Machine> machinesOf(int kind, int count) {
    std::vector<Machine> machines(static_cast<std::size_t>(count));
    for (Machine& machine : machines)
        machine.setType(kind);
    return machines;
}

struct Stat {
    const char* name;
    float PlanetStats::*value;
};
const Stat stats[] = {
    {"oxygen", &PlanetStats::oxygen},
    {"moisture", &PlanetStats::moisture},
    {"radiation", &PlanetStats::radiation},
    {"energy", &PlanetStats::energy},
};

const PlanetStats middling = {0.5f, 0.5f, 0.5f, 0.5f};

// A record as the reused placement record looks after a placement: placed, somewhere on
// the landscape, with rates of a kind other than every row's, and a sprite that shows a
// texture through a rectangle of its own.
struct UsedRecord {
    sf::Texture texture;
    Machine machine;

    UsedRecord() {
        texture.create(40, 30);
        machine.placed = true;
        machine.kind = 42;
        machine.position = {2750.f, 45.f};
        machine.oxygenRate = 0.5f;
        machine.moistureRate = -0.5f;
        machine.radiationRate = 0.25f;
        machine.energyRate = -0.25f;
        machine.sprite.setTexture(texture, false);
        machine.sprite.setTextureRect({3, 4, 20, 10});
        machine.sprite.setColor({10, 20, 30, 40});
        machine.sprite.setPosition(200.f, 45.f);
    }
};

} // namespace

TEST(Machine, EachKindMovesTheStatsByItsRatesAtEveryTick) {
    // From the middle of every stat, where no limit is reached within the ticks.
    for (const KindCase& row : kindCases) {
        for (int count : {1, 2}) {
            SCOPED_TRACE("kind " + std::to_string(row.kind) + ", " + std::to_string(count) +
                         " standing");
            const std::vector<Machine> machines = machinesOf(row.kind, count);
            PlanetStats planet = middling;
            for (int tick = 1; tick <= 2; ++tick) {
                applyMachineRates(planet, machines);
                for (const Stat& stat : stats)
                    EXPECT_NEAR(planet.*stat.value,
                                0.5f + static_cast<float>(tick * count) * row.perTick.*stat.value,
                                1e-6f)
                        << stat.name << " after tick " << tick;
            }
        }
    }
}

TEST(Machine, EachKindDrivesTheStatsToTheirLimitsAndNoFurther) {
    // A hundred ticks take every stat a kind moves to 1 or 0; the others stay.
    for (const KindCase& row : kindCases) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        const std::vector<Machine> machines = machinesOf(row.kind, 1);
        PlanetStats planet = middling;
        for (int tick = 0; tick < 100; ++tick)
            applyMachineRates(planet, machines);
        for (const Stat& stat : stats) {
            const float rate = row.perTick.*stat.value;
            EXPECT_EQ(planet.*stat.value, rate > 0.f ? 1.f : rate < 0.f ? 0.f : 0.5f) << stat.name;
        }
    }
}

TEST(Machine, SetTypeMakesAFreshUnplacedRecordAndLeavesTheSpriteAlone) {
    for (const KindCase& row : kindCases) {
        SCOPED_TRACE(row.kind);
        UsedRecord used;
        Machine& machine = used.machine;

        machine.setType(row.kind);

        EXPECT_EQ(machine.kind, row.kind);
        EXPECT_FALSE(machine.placed);
        EXPECT_EQ(machine.position, sf::Vector2f(0.f, 0.f));
        // None of the used record's rates is left over.
        PlanetStats planet = middling;
        applyMachineRates(planet, {machine});
        for (const Stat& stat : stats)
            EXPECT_NEAR(planet.*stat.value, 0.5f + row.perTick.*stat.value, 1e-6f) << stat.name;

        // The sprite is the colony's business: texture, rectangle, colour and place stay.
        EXPECT_EQ(machine.sprite.getTexture(), &used.texture);
        EXPECT_EQ(machine.sprite.getTextureRect(), sf::IntRect(3, 4, 20, 10));
        EXPECT_EQ(machine.sprite.getColor(), sf::Color(10, 20, 30, 40));
        EXPECT_EQ(machine.sprite.getPosition(), sf::Vector2f(200.f, 45.f));
    }
}
