#include <climits>

#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>

#include "sim/Machine.h"

namespace {

struct RatesCase {
    int kind;
    float oxygen, moisture, radiation, energy;
};

const RatesCase ratesCases[] = {
    {Oxygenator, 0.01f, 0.f, 0.f, 0.f},
    {SolarPanel, 0.f, 0.f, 0.f, 0.05f},
    {Vaporizer, -0.01f, 0.025f, 0.f, -0.01f},
    {TrashCompactor, -0.03f, 0.f, -0.01f, -0.02f},
    {ToxicWasteDisposal, 0.f, 0.f, -0.1f, -0.1f},
    {Planter, 0.1f, -0.05f, 0.f, 0.f},
    // The tower and anything that is no orderable kind change nothing.
    {Tower, 0.f, 0.f, 0.f, 0.f},
    {NoMachine, 0.f, 0.f, 0.f, 0.f},
    {7, 0.f, 0.f, 0.f, 0.f},
    {-2, 0.f, 0.f, 0.f, 0.f},
    {INT_MAX, 0.f, 0.f, 0.f, 0.f},
    {INT_MIN, 0.f, 0.f, 0.f, 0.f},
};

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

TEST(Machine, SetTypeGivesEachKindItsRatesAndAFreshUnplacedRecord) {
    for (const RatesCase& row : ratesCases) {
        SCOPED_TRACE(row.kind);
        UsedRecord used;
        Machine& machine = used.machine;

        machine.setType(row.kind);

        EXPECT_EQ(machine.kind, row.kind);
        EXPECT_FALSE(machine.placed);
        EXPECT_EQ(machine.position, sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(machine.oxygenRate, row.oxygen);
        EXPECT_EQ(machine.moistureRate, row.moisture);
        EXPECT_EQ(machine.radiationRate, row.radiation);
        EXPECT_EQ(machine.energyRate, row.energy);

        // The sprite is the colony's business: texture, rectangle, colour and place stay.
        EXPECT_EQ(machine.sprite.getTexture(), &used.texture);
        EXPECT_EQ(machine.sprite.getTextureRect(), sf::IntRect(3, 4, 20, 10));
        EXPECT_EQ(machine.sprite.getColor(), sf::Color(10, 20, 30, 40));
        EXPECT_EQ(machine.sprite.getPosition(), sf::Vector2f(200.f, 45.f));
    }
}
