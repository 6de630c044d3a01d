// The planet's stats: the machines' tick, the unlocks, the recovery of the sky and the
// land, and the win. The rules are called on plain values; one case of each runs
// through the real frame, to show the frame applies it when it should.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/PlanetStats.h"
#include "support/AssetTree.h"
#include "support/Fixtures.h"

namespace {

void setStats(Hud& hud, const PlanetStats& stats) { hud.setPlanetStats(stats); }

void expectStats(const PlanetStats& seen, const PlanetStats& expected) {
    EXPECT_EQ(seen.oxygen, expected.oxygen);
    EXPECT_EQ(seen.moisture, expected.moisture);
    EXPECT_EQ(seen.radiation, expected.radiation);
    EXPECT_EQ(seen.energy, expected.energy);
}

std::vector<Machine> machinesOf(const std::vector<int>& kinds) {
    std::vector<Machine> machines(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        machines[i].setType(kinds[i]);
    return machines;
}

// Puts machines of the given kinds into the colony, in this order, without a frame.
void stand(TestGame& t, const std::vector<int>& kinds) {
    for (Machine& machine : machinesOf(kinds))
        t.game->colony.place(machine);
}

float above(float value) { return std::nextafter(value, 2.f); }
float below(float value) { return std::nextafter(value, -1.f); }

const sf::Color skyStart(255, 255, 255, 255);
const sf::Color landStart(255, 255, 255, 255);

sf::Color skyWithRed(int red) {
    return sf::Color(static_cast<sf::Uint8>(red), static_cast<sf::Uint8>(red), 255, 255);
}
sf::Color landWithRed(int red) {
    return sf::Color(static_cast<sf::Uint8>(red), 255, static_cast<sf::Uint8>(red), 255);
}

} // namespace

TEST(Stats, TickAddsOneTotalPerStatInListOrderAndClampsTheResult) {
    struct Case {
        const char* name;
        std::vector<int> machines;
        PlanetStats before, after;
    };
    const Case cases[] = {
        // Machine by machine the oxygen would come to 0.38000003 and the moisture to
        // 0.49999994; summed from the last machine, oxygen too would be 0.38000003.
        {"one addition per stat",
         {Vaporizer, Vaporizer, Planter},
         {0.3f, 0.5f, 0.82f, 0.42f},
         {0.38f, 0.5f, 0.82f, 0.39999998f}},
        // Energy would be 0.23000003 machine by machine and 0.23 summed backwards.
        {"list order",
         {SolarPanel, ToxicWasteDisposal, TrashCompactor},
         {0.3f, 0.5f, 0.82f, 0.3f},
         {0.27f, 0.5f, 0.71f, 0.23000002f}},
        // Clamping after the Planter would leave 0.97 oxygen.
        {"clamped to 1 after the total",
         {Planter, TrashCompactor},
         {0.95f, 0.5f, 0.82f, 0.5f},
         {1.f, 0.45f, 0.81f, 0.48f}},
        // Clamping after the Planter would leave 0.025 moisture.
        {"clamped to 0 after the total",
         {Planter, Vaporizer},
         {0.5f, 0.03f, 0.82f, 0.5f},
         {0.59000003f, 0.004999999f, 0.82f, 0.49f}},
        {"full and empty stats stay",
         {Oxygenator, ToxicWasteDisposal, SolarPanel},
         {1.f, 0.f, 0.05f, 1.f},
         {1.f, 0.f, 0.f, 0.95f}},
        {"the tower changes nothing",
         {Tower},
         {0.015f, 0.f, 0.82f, 0.f},
         {0.015f, 0.f, 0.82f, 0.f}},
        {"oxygenator, solar panel and vaporizer",
         {Oxygenator, SolarPanel, Vaporizer},
         {0.3f, 0.5f, 0.82f, 0.3f},
         {0.3f, 0.525f, 0.82f, 0.34f}},
        {"no machine", {}, {0.3f, 0.5f, 0.82f, 0.3f}, {0.3f, 0.5f, 0.82f, 0.3f}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PlanetStats stats = row.before;
        applyMachineRates(stats, machinesOf(row.machines));
        expectStats(stats, row.after);
    }
}

TEST(Stats, TickComesOnTheFirstFrameAfterMoreThanASecond) {
    struct Step {
        float frameSeconds;
        int ticks; // ticks so far
    };
    const Step steps[] = {
        {0.5f, 0},   {0.5f, 0},   // 1 s since the colony began: not more than a second
        {0.001f, 1},              // now it is
        {0.999f, 1}, {0.001f, 1}, // exactly a second since that tick
        {0.001f, 2}, {5.f, 3},    // a long frame is one tick; the rest is not carried over
        {0.9f, 3},   {0.2f, 4},
    };
    AssetTree noArt;
    TestGame t;
    stand(t, {Oxygenator});
    for (const Step& step : steps) {
        t.player.frame(step.frameSeconds);
        EXPECT_NEAR(t.game->hud.oxygen, 0.015f + 0.01f * static_cast<float>(step.ticks), 1e-6f)
            << "after " << step.frameSeconds << " s";
    }
}

TEST(Stats, EachUnlockNeedsItsStatStrictlyPastTheThreshold) {
    // Lock flags by MachineType: Oxygenator, SolarPanel, Vaporizer, TrashCompactor,
    // ToxicWasteDisposal, Planter.
    using Flags = std::vector<bool>;
    const Flags start = {false, true, true, true, true, true};
    struct Case {
        const char* name;
        PlanetStats stats;
        Flags locked;
    };
    const Case cases[] = {
        {"oxygen at 0.25", {0.25f, 0.f, 0.82f, 0.f}, start},
        {"oxygen past 0.25",
         {above(0.25f), 0.f, 0.82f, 0.f},
         {false, false, true, true, true, true}},
        {"energy at 0.25", {0.f, 0.f, 0.82f, 0.25f}, start},
        {"energy past 0.25",
         {0.f, 0.f, 0.82f, above(0.25f)},
         {false, true, false, true, true, true}},
        {"energy past 0.75, moisture at 0.25",
         {0.f, 0.25f, 0.82f, above(0.75f)},
         {false, true, false, true, true, true}},
        {"energy at 0.75, moisture past 0.25",
         {0.f, above(0.25f), 0.82f, 0.75f},
         {false, true, false, true, true, true}},
        // Trash Compactor and Toxic Waste Disposal always come together.
        {"energy past 0.75, moisture past 0.25",
         {0.f, above(0.25f), 0.82f, above(0.75f)},
         {false, true, false, false, false, true}},
        {"radiation at 0.01", {0.f, 0.f, 0.01f, 0.f}, start},
        {"radiation below 0.01",
         {0.f, 0.f, below(0.01f), 0.f},
         {false, true, true, true, true, false}},
        // The Planter can come before the waste machines.
        {"radiation 0", {0.f, 1.f, 0.f, 0.75f}, {false, true, false, true, true, false}},
        {"everything", {1.f, 1.f, 0.f, 1.f}, {false, false, false, false, false, false}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        bool locked[orderableKinds] = {false, true, true, true, true, true};
        unlockMachines(locked, row.stats);
        EXPECT_EQ(Flags(std::begin(locked), std::end(locked)), row.locked);

        // Falling back below a threshold locks nothing again.
        unlockMachines(locked, {0.015f, 0.f, 0.82f, 0.f});
        EXPECT_EQ(Flags(std::begin(locked), std::end(locked)), row.locked);
    }
}

TEST(Stats, MachinesUnlockTheNextKindTheFrameAfterTheDecidingTick) {
    struct Case {
        int kind;
        int unlocks;
        float Hud::*stat;
        int ticksBefore;   // ticks that leave the stat short of the threshold
        float valueBefore; // the stat after them, about
        float valueAfter;  // after one more tick, about
    };
    const Case cases[] = {
        // From 0.015 oxygen, the Tower and one Oxygenator.
        {Oxygenator, SolarPanel, &Hud::oxygen, 23, 0.245f, 0.255f},
        // From 0.82 radiation; the ninth tick clamps it to 0.
        {ToxicWasteDisposal, Planter, &Hud::radiation, 8, 0.02f, 0.f},
    };
    const float tick = 1.01f; // each such frame brings exactly one stat tick
    for (const Case& row : cases) {
        SCOPED_TRACE(row.kind);
        AssetTree noArt;
        TestGame t;
        Hud& hud = t.game->hud;
        t.player.standByTheTower();
        t.player.frame(tick); // a tick, so the next one is a second away
        const float start = hud.*row.stat;
        setDownByHand(t, row.kind);
        ASSERT_EQ(t.game->colony.machines.size(), 2u);
        EXPECT_EQ(hud.*row.stat, start); // not ticked yet

        for (int i = 0; i < row.ticksBefore; ++i) {
            t.player.frame(tick);
            EXPECT_TRUE(hud.locked[row.unlocks]) << "tick " << i + 1;
        }
        EXPECT_NEAR(hud.*row.stat, row.valueBefore, 1e-5f);

        t.player.frame(tick);
        EXPECT_NEAR(hud.*row.stat, row.valueAfter, 1e-5f);
        if (row.valueAfter == 0.f) {
            EXPECT_EQ(hud.*row.stat, 0.f); // clamped, not left a little below
        }
        EXPECT_TRUE(hud.locked[row.unlocks]) << "the tick comes after this frame's unlocks";
        t.player.frame(0.001f);
        EXPECT_FALSE(hud.locked[row.unlocks]);
    }
}

TEST(Stats, RecoveryTurnsTheSkyAndTheLandUnderTheirConditions) {
    struct Case {
        const char* name;
        PlanetStats stats;
        bool sky, land; // whether each takes a step
    };
    const Case cases[] = {
        {"oxygen at 0.75", {0.75f, 0.8f, 0.1f, 0.f}, false, true},
        {"oxygen past 0.75", {above(0.75f), 0.8f, 0.1f, 0.f}, true, true},
        {"moisture at 0.75", {0.9f, 0.75f, 0.1f, 0.f}, true, false},
        {"radiation at 0.25", {0.9f, 0.9f, 0.25f, 0.f}, true, false},
        {"moisture past 0.75, radiation below 0.25",
         {0.9f, above(0.75f), below(0.25f), 0.f},
         true,
         true},
        {"high radiation: only the sky", {1.f, 1.f, 0.82f, 1.f}, true, false},
        {"start stats", {0.015f, 0.f, 0.82f, 0.f}, false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        sf::Color sky = skyStart;
        sf::Color land = landStart;
        const RecoveryStep step = recoverTints(sky, land, row.stats);
        EXPECT_EQ(step.sky, row.sky);
        EXPECT_EQ(step.land, row.land);
        EXPECT_EQ(sky, row.sky ? skyWithRed(254) : skyStart);
        EXPECT_EQ(land, row.land ? landWithRed(254) : landStart);
    }
}

TEST(Stats, RecoveryComesEveryQuarterSecondAndShowsOnTheLayers) {
    // The recovery clock restarts at every step, even one that turns nothing.
    const PlanetStats dead = {0.015f, 0.f, 0.82f, 0.f};
    const PlanetStats alive = {1.f, 1.f, 0.f, 1.f};
    struct Step {
        PlanetStats stats;
        float frameSeconds;
        int red; // of both tints afterwards
    };
    const Step steps[] = {
        {alive, 0.25f, 255}, // not more than 0.25 s since start-up
        {dead, 0.01f, 255},  // a step that changes nothing
        {alive, 0.2f, 255},  // 0.2 s since that step: none yet
        {alive, 0.05f, 255}, // 0.25 s: still none
        {alive, 0.01f, 254}, {alive, 0.3f, 253},
        {alive, 1.f, 252}, // one step per frame, however long
    };
    AssetTree noArt;
    TestGame t;
    World& world = t.game->world;
    for (const Step& step : steps) {
        setStats(t.game->hud, step.stats);
        t.player.frame(step.frameSeconds);
        EXPECT_EQ(world.skyTint, skyWithRed(step.red));
        EXPECT_EQ(world.landTint, landWithRed(step.red));
        // The tints show on the sprites they colour.
        EXPECT_EQ(world.skySprite.getColor(), world.skyTint);
        EXPECT_EQ(world.landscapeSprite.getColor(), world.landTint);
        EXPECT_EQ(world.hillsSprite.getColor(), world.landTint);
    }
}

TEST(Stats, TintsStopAtRedOne) {
    struct Case {
        int red, after;
    };
    const Case cases[] = {{255, 254}, {3, 2}, {2, 1}, {1, 1}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.red);
        for (bool turningSky : {true, false}) {
            // The other tint stays far from the win.
            sf::Color sky = skyWithRed(turningSky ? row.red : 200);
            sf::Color land = landWithRed(turningSky ? 200 : row.red);
            recoverTints(sky, land, {1.f, 1.f, 0.f, 1.f});
            EXPECT_EQ(sky, skyWithRed(turningSky ? row.after : 199));
            EXPECT_EQ(land, landWithRed(turningSky ? 199 : row.after));
        }
    }
}

TEST(Stats, WinNeedsBothRedsBelowThree) {
    struct Case {
        int skyRed, landRed;
        bool won;
    };
    const Case cases[] = {
        {2, 2, true},  {1, 1, true},  {1, 2, true},    {2, 3, false},
        {3, 2, false}, {3, 3, false}, {1, 255, false}, {255, 1, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "sky " << row.skyRed << ", land " << row.landRed);
        EXPECT_EQ(isPlanetRecovered(skyWithRed(row.skyRed), landWithRed(row.landRed)), row.won);
    }

    // In the frame: one tint alone is not the win, both are, with the win line.
    AssetTree noArt;
    TestGame t;
    t.player.startPlaying();
    for (const Case& row : {Case{1, 255, false}, Case{255, 1, false}, Case{2, 2, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "in the frame: sky " << row.skyRed << ", land " << row.landRed);
        t.game->world.skyTint = skyWithRed(row.skyRed);
        t.game->world.landTint = landWithRed(row.landRed);
        t.player.frame();
        EXPECT_EQ(t.game->hud.state, row.won ? MissionComplete : Carrying);
        if (row.won)
            EXPECT_EQ(t.game->hud.messageText.getString(),
                      "Mission Successful: You Kept it Alive!");
        else
            EXPECT_EQ(t.game->hud.messageText.getString(), "Press \"Space\" to drop Package");
    }
}

TEST(Stats, WinEndsTheUpdateBeforeEverythingElse) {
    // In the frame the win is found, nothing that the update does after the win test
    // happens, whatever state the frame began in.
    struct Case {
        const char* name;
        std::function<void(TestGame&)> setUp; // from carrying the tower
        sf::Keyboard::Key key;                // held in the frame of the win; KeyCount: none
        std::function<void(TestGame&)> untouched;
    };
    const Case cases[] = {
        {"carrying", [](TestGame& t) { t.game->rig.droppedType = Vaporizer; },
         sf::Keyboard::KeyCount,
         [](TestGame& t) { EXPECT_EQ(t.game->rig.droppedType, Vaporizer); }},
        {"starting to drive", [](TestGame& t) { t.game->hud.facingRight = false; },
         sf::Keyboard::Right,
         [](TestGame& t) {
             EXPECT_FALSE(t.game->hud.facingRight);
             EXPECT_EQ(t.game->world.landscapeSprite.getPosition().x, -2550.f);
         }},
        {"moving the menu selector",
         [](TestGame& t) {
             for (bool& locked : t.game->hud.locked)
                 locked = false;
             t.game->hud.state = Menu;
         },
         sf::Keyboard::Right, [](TestGame& t) { EXPECT_EQ(t.game->hud.selection, 0); }},
        {"package within reach",
         [](TestGame& t) {
             t.game->rig.carrying = false;
             t.game->rig.packageOffset = {0.f, -150.f};
             t.game->rig.droppedType = SolarPanel;
             t.game->hud.chosenType = SolarPanel;
             t.game->hud.state = PackageLanded;
         },
         sf::Keyboard::KeyCount,
         [](TestGame& t) {
             EXPECT_FALSE(t.game->rig.carrying);
             EXPECT_EQ(t.game->hud.chosenType, SolarPanel);
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        AssetTree noArt;
        TestGame t;
        Hud& hud = t.game->hud;
        World& world = t.game->world;
        t.player.startPlaying();
        t.player.frame();
        ASSERT_EQ(hud.state, Carrying);
        row.setUp(t);

        // Marks on what the later steps of every update touch.
        const sf::Vector2f mark(-7.f, -9.f);
        world.bodySprite.setPosition(mark);      // robot assembly
        world.iconSprites[3].setPosition(mark);  // menu icon layout
        hud.oxygenBarSprite.setScale(0.5f, 1.f); // stat bars
        const float cabinAngle = world.cabinSprite.getRotation();
        const int treadFrame = hud.treadFrame;

        recoverThePlanet(world);
        if (row.key != sf::Keyboard::KeyCount)
            t.player.hold(row.key);
        t.player.frame(2.f); // also past the key delay, the cabin tilt and the tread frame
        t.player.releaseAll();

        EXPECT_EQ(hud.state, MissionComplete);
        row.untouched(t);
        EXPECT_EQ(world.bodySprite.getPosition(), mark);
        EXPECT_EQ(world.iconSprites[3].getPosition(), mark);
        EXPECT_EQ(hud.oxygenBarSprite.getScale(), sf::Vector2f(0.5f, 1.f));
        EXPECT_EQ(world.cabinSprite.getRotation(), cabinAngle);
        EXPECT_EQ(hud.treadFrame, treadFrame);
    }
}

TEST(Stats, MissionCompleteHoldsForGood) {
    struct Case {
        sf::Keyboard::Key key;
        bool restartsKeyClock;
    };
    const Case cases[] = {
        {sf::Keyboard::Space, true},  {sf::Keyboard::X, false},    {sf::Keyboard::Enter, false},
        {sf::Keyboard::Right, false}, {sf::Keyboard::Left, false},
    };
    AssetTree noArt;
    TestGame t;
    t.player.startPlaying();
    recoverThePlanet(t.game->world);
    t.player.frame();
    ASSERT_EQ(t.game->hud.state, MissionComplete);
    const float landscapeX = t.game->world.landscapeSprite.getPosition().x;

    for (const Case& row : cases) {
        SCOPED_TRACE(row.key);
        t.player.press(row.key);
        EXPECT_EQ(t.game->hud.state, MissionComplete);
        EXPECT_EQ(t.game->controller.keyClock.getElapsedTime() == sf::Time::Zero,
                  row.restartsKeyClock);
        // Held for a while, frame after frame.
        t.player.hold(row.key);
        for (int i = 0; i < 40; ++i) {
            t.player.frame(0.05f);
            ASSERT_EQ(t.game->hud.state, MissionComplete) << "frame " << i;
        }
        t.player.releaseAll();
        EXPECT_EQ(t.game->world.landscapeSprite.getPosition().x, landscapeX);
        EXPECT_EQ(t.game->hud.messageText.getString(), "Mission Successful: You Kept it Alive!");
    }
}
