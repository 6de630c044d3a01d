// The air drop: the order, the descent, where the package lands and is drawn, the
// pick-up within reach, and the message line throughout.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/Clock.h"
#include "support/AssetTree.h"
#include "support/Fixtures.h"
#include "ui/Delivery.h"

namespace {

const sf::String dropPrompt = "Press \"Space\" to drop Package";
const sf::String callPrompt = "Press \"X\" to Call the Mothership";

const sf::Color packageColour(240, 160, 20);

// A scratch asset tree with a package picture and a pick-up sound, and nothing else:
// the frames stay cheap, and the package is easy to find on screen.
void writeDeliveryAssets(AssetTree& tree) {
    tree.image("airdrop.png", 12, 12, packageColour);
    tree.tone("Powerup7.wav");
}

// The robot stands idle beside its tower, with every machine unlocked.
void standIdle(TestGame& t) {
    t.player.standByTheTower();
    unlockEveryMachine(t.game->hud);
}

// From standing idle: the package of a fresh run ordered and landed, 583 px into the
// landscape.
void orderAndLand(TestGame& t, int kind) {
    replayFreshRun();
    t.player.order(kind);
    t.player.waitForLanding(0.05f);
}

// The descent's parts without the rest of the game: the descent clock at virtual zero.
struct PlainDescent {
    TestSeams seams; // before the clocks
    Hud hud;
    World world;
    RobotRig rig;
    float descentY = descentStartY;

    PlainDescent() {
        hud.state = AirDropDescent;
        world.robotPosition = {200.f, 60.f};
        placeDescentSprites(world, descentY);
    }
};

} // namespace

TEST(Delivery, FieldsThroughOneDelivery) {
    struct Phase {
        const char* name;
        std::function<void(Player&)> action;
        int state, chosen, dropped, carried;
        bool carrying;
    };
    const Phase phases[] = {
        {"idle, before ordering", [](Player& p) { p.frame(); }, Idle, -1, -1, -1, false},
        {"menu", [](Player& p) { p.press(sf::Keyboard::X); }, Menu, 0, -1, -1, false},
        {"menu, moved on", [](Player& p) { p.press(sf::Keyboard::Right); }, Menu, 1, -1, -1, false},
        {"descent", [](Player& p) { p.press(sf::Keyboard::Enter); }, AirDropDescent, 1, -1, -1,
         false},
        {"descent, later", [](Player& p) { p.frames(50, 0.05f); }, AirDropDescent, 1, -1, -1,
         false},
        // The landing frame still draws the descent view, which records nothing.
        {"landing", [](Player& p) { p.waitForLanding(0.05f); }, PackageLanded, 1, -1, -1, false},
        {"first planet-view frame", [](Player& p) { p.frame(); }, PackageLanded, 1, 1, -1, false},
        {"driving right",
         [](Player& p) {
             p.hold(sf::Keyboard::Right);
             p.frames(10);
         },
         DriveRight, 1, 1, -1, false},
        {"stopped out of reach",
         [](Player& p) {
             p.release(sf::Keyboard::Right);
             p.frame();
         },
         PackageLanded, 1, 1, -1, false},
        {"driving left",
         [](Player& p) {
             p.hold(sf::Keyboard::Left);
             p.frames(10);
         },
         DriveLeft, 1, 1, -1, false},
        {"picked up on stopping within reach",
         [](Player& p) {
             p.release(sf::Keyboard::Left);
             p.fetchPackage();
         },
         Carrying, -1, -1, 1, true},
        {"carrying", [](Player& p) { p.frames(5); }, Carrying, -1, -1, 1, true},
        {"driving with it",
         [](Player& p) { p.drive(sf::Keyboard::Right, 10, TestGame::defaultFrameSeconds); },
         Carrying, -1, -1, 1, true},
        {"set down", [](Player& p) { p.press(sf::Keyboard::Space); }, Idle, -1, -1, -1, false},
    };
    AssetTree tree;
    writeDeliveryAssets(tree);
    TestGame t;
    standIdle(t);
    // The package of a fresh run lands 583 px into the landscape: drawn at x 313, just out
    // of reach, with the robot this far along.
    scrollTo(t.game->world, -2820.f);
    replayFreshRun();
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        phase.action(t.player);
        EXPECT_EQ(t.game->hud.state, phase.state);
        EXPECT_EQ(t.game->hud.chosenType, phase.chosen);
        EXPECT_EQ(t.game->rig.droppedType, phase.dropped);
        EXPECT_EQ(t.game->rig.carriedType, phase.carried);
        EXPECT_EQ(t.game->rig.carrying, phase.carrying);
    }
    ASSERT_EQ(t.game->colony.machines.size(), 2u);
    EXPECT_EQ(t.game->colony.machines[1].kind, SolarPanel);
}

TEST(Delivery, DescentTakes167StepsAndAtMostOnePerFrame) {
    struct Case {
        float frameSeconds;
        int frames; // of the descent, the order's frame and the landing frame included
    };
    const Case cases[] = {
        {0.05f, 167},  // slow frames: one step each
        {0.031f, 167}, // just over the step period
        {0.03f, 333},  // exactly the period is not enough: every second frame
        {0.02f, 333},  {0.012f, 499},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.frameSeconds);
        PlainDescent d;
        // The descent clock has run since start-up: the order's frame takes a step.
        gameTime::advance(sf::seconds(1.f));
        stepDescent(d.hud, d.world, d.rig, d.descentY);
        EXPECT_EQ(d.descentY, -2000.f + 12.f);

        int frames = 1;
        int steps = 1;
        float before = d.descentY;
        while (d.hud.state == AirDropDescent && frames < 1000) {
            gameTime::advance(sf::seconds(row.frameSeconds));
            stepDescent(d.hud, d.world, d.rig, d.descentY);
            ++frames;
            const float y = d.descentY;
            if (d.hud.state == AirDropDescent) {
                ASSERT_TRUE(y == before || y == before + 12.f) << "frame " << frames;
                steps += y != before;
            } else {
                ++steps; // the landing frame's step took it past 0
            }
            before = y;
        }
        EXPECT_EQ(frames, row.frames);
        EXPECT_EQ(steps, 167);
        // Landed, and back at the top for the next descent.
        EXPECT_EQ(d.hud.state, PackageLanded);
        EXPECT_EQ(d.descentY, -2000.f);
    }
}

TEST(Delivery, TheDescentIsShownZoomedOutUntilItLands) {
    AssetTree noArt;
    TestGame t;
    standIdle(t);
    t.player.order(Oxygenator);
    // The descent clock has run since start-up: the order's frame takes a step.
    EXPECT_EQ(t.game->descentY, -2000.f + 12.f);
    int frames = 1;
    while (t.game->hud.state == AirDropDescent && frames < 1000) {
        t.player.frame(Player::descentSeconds);
        ++frames;
        if (t.game->hud.state == AirDropDescent) {
            // The package falls straight down above the robot.
            EXPECT_EQ(t.game->world.packageSprite.getPosition(),
                      sf::Vector2f(200.f, t.game->descentY));
        }
    }
    EXPECT_EQ(frames, 167);
    // The landing frame: back at the top, and the descent view drawn once more.
    EXPECT_EQ(t.game->hud.state, PackageLanded);
    EXPECT_EQ(t.game->descentY, -2000.f);
    EXPECT_EQ(t.game->world.packageSprite.getPosition(), sf::Vector2f(200.f, -2000.f));
    EXPECT_EQ(t.game->world.mothershipSprite.getPosition(), sf::Vector2f(0.f, -2300.f));
    EXPECT_EQ(t.game->world.mothershipSprite.getScale(), sf::Vector2f(3.f, 3.f));
    EXPECT_EQ(t.target.getView().getCenter(), sf::Vector2f(1275.f, -1168.5f));
    EXPECT_EQ(t.target.getView().getSize(), sf::Vector2f(6000.f, 3000.f));

    // The next frame is the planet view again.
    t.player.frame();
    EXPECT_EQ(t.target.getView().getCenter(), sf::Vector2f(300.f, 168.5f));
}

TEST(Delivery, PackageLandsOnTheLandscapeWithinReachOfTheDrop) {
    const unsigned seeds[] = {0, 2, 7, 99, 12345, 4242}; // 0: the game's own unseeded sequence
    for (unsigned seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        PlainDescent d;
        d.descentY = -5.f; // the last step of the descent
        gameTime::advance(sf::seconds(1.f));
        if (seed == 0)
            replayFreshRun();
        else
            std::srand(seed);
        stepDescent(d.hud, d.world, d.rig, d.descentY);
        ASSERT_EQ(d.hud.state, PackageLanded);

        const sf::Vector2f offset = d.rig.packageOffset;
        EXPECT_GE(offset.x, 200.f);
        EXPECT_LE(offset.x, 699.f);
        EXPECT_EQ(offset.x, std::floor(offset.x));
        EXPECT_EQ(offset.y, -150.f);
        if (seed == 0) {
            EXPECT_EQ(offset.x, freshRunLandingX);
        }
    }
}

TEST(Delivery, PackageOnTheGroundIsDrawnWhereItLaysAndScrollsWithTheLandscape) {
    AssetTree tree;
    writeDeliveryAssets(tree);
    TestGame t;
    standIdle(t);
    // Ordered with the robot along the landscape: it lands on the landscape all the same.
    scrollTo(t.game->world, -2700.f);
    orderAndLand(t, Vaporizer);
    EXPECT_EQ(t.game->rig.packageOffset, sf::Vector2f(freshRunLandingX, -150.f));

    const float landscapeXs[] = {-2700.f, -2690.f, -2550.f, -2800.f, -2832.f};
    for (float landscapeX : landscapeXs) {
        SCOPED_TRACE(testing::Message() << "landscape " << landscapeX);
        scrollTo(t.game->world, landscapeX);
        t.player.frame();
        ASSERT_EQ(t.game->hud.state, PackageLanded);
        const sf::Vector2f drawn = t.game->world.packageSprite.getPosition();
        EXPECT_EQ(drawn, sf::Vector2f(packageScreenX(*t.game), 190.f));
        const sf::Image shot = t.screenshot();
        const auto x = static_cast<unsigned>(drawn.x);
        EXPECT_EQ(shot.getPixel(x + 1, 191), packageColour);
        EXPECT_EQ(shot.getPixel(x + 10, 200), packageColour);
        EXPECT_NE(shot.getPixel(x + 1, 189), packageColour);
    }
}

TEST(Delivery, PickUpNeedsThePackageDrawnLeftOfX300) {
    // The first package of a fresh run lies 583 px into the landscape: within reach once
    // the landscape stands left of -2833.
    struct Case {
        const char* name;
        float landscapeX;
        bool inReach;
    };
    const Case cases[] = {
        {"unscrolled", -2550.f, false},
        {"one pixel short", -2832.f, false},
        {"exactly at 300", -2833.f, false},
        {"just left of 300", std::nextafter(-2833.f, -5000.f), true},
        {"far left", -3400.f, true},
        {"at the right end", -4500.f, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        World world;
        RobotRig rig;
        rig.packageOffset = {freshRunLandingX, -150.f};
        scrollTo(world, row.landscapeX);
        EXPECT_EQ(packageInReach(world, rig), row.inReach);
    }
}

TEST(Delivery, StandingOutOfReachWaitsAndWithinReachPicksUp) {
    AssetTree tree;
    writeDeliveryAssets(tree);
    TestGame t;
    Hud& hud = t.game->hud;
    RobotRig& rig = t.game->rig;
    standIdle(t);
    orderAndLand(t, Vaporizer);
    ASSERT_EQ(rig.packageOffset.x, freshRunLandingX);
    t.player.frame();
    ASSERT_EQ(hud.state, PackageLanded);
    EXPECT_NE(hud.pickupSound.getStatus(), sf::Sound::Playing);

    // One pixel short: standing still a while changes nothing.
    scrollTo(t.game->world, -2832.f);
    t.player.frames(100);
    EXPECT_EQ(hud.state, PackageLanded);
    EXPECT_FALSE(rig.carrying);
    EXPECT_NE(hud.pickupSound.getStatus(), sf::Sound::Playing);

    scrollTo(t.game->world, -3400.f);
    t.player.frame();
    EXPECT_EQ(hud.state, Carrying);
    EXPECT_TRUE(rig.carrying);
    EXPECT_EQ(rig.carriedType, Vaporizer);
    EXPECT_EQ(rig.droppedType, NoMachine);
    EXPECT_EQ(hud.chosenType, NoMachine);
    EXPECT_EQ(hud.pickupSound.getStatus(), sf::Sound::Playing);
    // The pick-up frame still shows the air-drop label; then the drop prompt.
    EXPECT_EQ(hud.messageText.getString(), "Air Drop: Vaporizer");
    t.player.frame();
    EXPECT_EQ(hud.messageText.getString(), dropPrompt);
}

TEST(Delivery, OnlyAFrameThatStartsStandingPicksUp) {
    struct Case {
        const char* name;
        float landscapeBefore;  // landscape x when the package lands
        sf::Keyboard::Key held; // from before the landing until the release
        int frames;             // of driving after the landing
        bool picked;            // on the release
    };
    const Case cases[] = {
        // Drives from x 303 past the reach line to about 293 without stopping.
        {"driving right past it", -2830.f, sf::Keyboard::Right, 400, true},
        // Lands within reach (x 298) while Left is held, and is driven away to x 308.
        {"driving left away from it", -2835.f, sf::Keyboard::Left, 400, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        AssetTree tree;
        writeDeliveryAssets(tree);
        TestGame t;
        Hud& hud = t.game->hud;
        standIdle(t);
        scrollTo(t.game->world, row.landscapeBefore);
        replayFreshRun();
        t.player.order(Oxygenator);
        t.player.hold(row.held);
        t.player.waitForLanding(0.05f);
        const int drive = row.held == sf::Keyboard::Right ? DriveRight : DriveLeft;

        // The first planet-view frame already drives, and does not draw the package yet:
        // it lies on the ground from the frame the air-drop label records it.
        t.player.frame(0.001f);
        EXPECT_EQ(hud.state, drive);
        EXPECT_EQ(t.game->world.packageSprite.getPosition(), sf::Vector2f(200.f, -2000.f));
        t.player.frame(0.001f);
        EXPECT_EQ(t.game->world.packageSprite.getPosition(),
                  sf::Vector2f(packageScreenX(*t.game), 190.f));

        for (int i = 2; i < row.frames; ++i) {
            t.player.frame(0.001f);
            ASSERT_EQ(hud.state, drive) << "frame " << i;
            ASSERT_FALSE(t.game->rig.carrying) << "frame " << i;
        }
        t.player.release(row.held);
        t.player.frame(0.001f);
        EXPECT_EQ(hud.state, row.picked ? Carrying : PackageLanded);
        EXPECT_EQ(t.game->rig.carrying, row.picked);
    }
}

TEST(Delivery, PackageLandingWithinReachIsPickedUpInTheNextFrame) {
    AssetTree tree;
    writeDeliveryAssets(tree);
    TestGame t;
    standIdle(t);
    scrollTo(t.game->world, -2950.f); // 400 px scrolled: every landing spot is within reach
    orderAndLand(t, Planter);
    EXPECT_FALSE(t.game->rig.carrying);
    t.player.frame();
    EXPECT_EQ(t.game->hud.state, Carrying);
    EXPECT_EQ(t.game->rig.carriedType, Planter);
}

TEST(Delivery, MessageLineThroughADelivery) {
    // Steps start with a mark in the message line: a step that shows no message leaves
    // it there, since every message is written just before it is drawn. Only the drop
    // prompt is written by the update, and drawn while carrying; in the pick-up frame the
    // line is drawn with whatever it held before.
    const sf::String mark = "(nothing shown)";
    struct Step {
        const char* name;
        std::function<void(TestGame&)> action;
        sf::String shown;
        bool marked = true;
    };
    const Step steps[] = {
        {"carrying the tower", [](TestGame& t) { t.player.frame(); }, dropPrompt},
        {"idle without a tower",
         [](TestGame& t) {
             t.game->rig.carrying = false;
             t.game->rig.carriedType = NoMachine;
             t.game->hud.state = Idle;
             t.player.frame();
         },
         mark},
        {"the tower set down", [](TestGame& t) { setDownByHand(t, Tower); }, callPrompt},
        {"idle", [](TestGame& t) { t.player.frame(); }, callPrompt},
        {"arms extended", [](TestGame& t) { t.player.press(sf::Keyboard::Space); }, mark},
        {"arms retracted", [](TestGame& t) { t.player.press(sf::Keyboard::Space); }, callPrompt},
        {"driving",
         [](TestGame& t) {
             t.player.hold(sf::Keyboard::Right);
             t.player.frame();
         },
         mark},
        {"stopped",
         [](TestGame& t) {
             t.player.release(sf::Keyboard::Right);
             t.player.frame();
         },
         callPrompt},
        {"menu", [](TestGame& t) { t.player.press(sf::Keyboard::X); }, mark},
        {"menu, moved on", [](TestGame& t) { t.player.press(sf::Keyboard::Right); }, mark},
        {"descent", [](TestGame& t) { t.player.press(sf::Keyboard::Enter); }, mark},
        {"landing frame", [](TestGame& t) { t.player.waitForLanding(0.05f); }, mark},
        {"landed", [](TestGame& t) { t.player.frame(); }, "Air Drop: Solar Panel"},
        {"driving to it",
         [](TestGame& t) {
             t.player.hold(sf::Keyboard::Right);
             t.player.frame();
         },
         "Air Drop: Solar Panel"},
        {"pick-up frame",
         [](TestGame& t) {
             t.player.release(sf::Keyboard::Right);
             scrollTo(t.game->world, -3000.f);
             t.player.frame();
         },
         "Air Drop: Solar Panel", false},
        {"carrying", [](TestGame& t) { t.player.frame(); }, dropPrompt},
        {"set down", [](TestGame& t) { t.player.press(sf::Keyboard::Space); }, callPrompt},
    };
    AssetTree tree;
    writeDeliveryAssets(tree);
    TestGame t;
    t.player.startPlaying();
    unlockEveryMachine(t.game->hud);
    replayFreshRun(); // lands out of reach
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.marked)
            t.game->hud.messageText.setString(mark);
        step.action(t);
        EXPECT_EQ(t.game->hud.messageText.getString(), step.shown);
    }
}

TEST(Delivery, AirDropLabelNamesTheOrderedMachine) {
    const char* const labels[] = {
        "Air Drop: Oxygenator",      "Air Drop: Solar Panel",          "Air Drop: Vaporizer",
        "Air Drop: Trash Compactor", "Air Drop: Toxic Waste Disposal", "Air Drop: Planter",
    };
    AssetTree noArt;
    TestGame t;
    standIdle(t);
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        orderAndLand(t, kind); // out of reach
        t.player.frame();
        EXPECT_EQ(t.game->hud.messageText.getString(), labels[kind]);
        EXPECT_EQ(t.game->rig.droppedType, kind);
        // Picked up, set down, and back to the start for the next order.
        scrollTo(t.game->world, -3400.f);
        t.player.frame();
        t.player.setDown();
        scrollTo(t.game->world, landscapeStartX);
    }
}
