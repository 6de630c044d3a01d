#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include "support/AssetTree.h"
#include "support/TestGame.h"

namespace {

const sf::String winMessage = "Mission Successful: You Kept it Alive!";

// Frame times: coarse while nothing but time matters, fine while driving, since driving
// moves the landscape per frame and not per second.
constexpr float waitingFrame = 0.02f;
constexpr float descentFrame = 0.031f; // one descent step per frame
constexpr float drivingFrame = 0.001f;

// Plays the game the way a player does: keys only, on the real frame.
class Player {
public:
    explicit Player(TestGame& game) : t(game) {}

    Hud& hud() { return t.game->hud; }

    float landscapeX() const { return t.game->world.landscapeSprite.getPosition().x; }

    // Seconds of play so far, on the game's time line.
    float seconds() const { return played; }

    void frame(float seconds) {
        t.frame(seconds);
        played += seconds;
        ++frameCount;
    }

    void press(sf::Keyboard::Key key) {
        scriptedKeys::hold(key);
        frame(0.2f); // past the key delay
        scriptedKeys::release(key);
    }

    // Waits until the condition holds; false if it did not within the given time.
    bool waitUntil(const std::function<bool()>& done, float limit) {
        const float until = played + limit;
        while (!done()) {
            if (played > until)
                return false;
            frame(waitingFrame);
        }
        return true;
    }

    // Holds the key for a number of frames, then lets go.
    void drive(sf::Keyboard::Key key, int frames) {
        scriptedKeys::hold(key);
        for (int i = 0; i < frames; ++i)
            frame(drivingFrame);
        scriptedKeys::release(key);
        frame(drivingFrame);
    }

    // X, the selector to the machine's slot, Enter.
    void order(int kind) {
        ASSERT_EQ(hud().state, Idle);
        ASSERT_FALSE(hud().locked[kind]) << "kind " << kind;
        press(sf::Keyboard::X);
        ASSERT_EQ(hud().state, Menu);
        // Right walks over unlocked slots; the last slot is one step Left from the first.
        if (kind == Planter)
            press(sf::Keyboard::Left);
        else
            for (int i = 0; i < kind; ++i)
                press(sf::Keyboard::Right);
        ASSERT_EQ(hud().selection, kind);
        press(sf::Keyboard::Enter);
        ASSERT_EQ(hud().state, AirDropDescent);
    }

    // Drives until the package on the ground is drawn left of x = 300, and stops there.
    void fetchPackage() {
        const RobotRig& rig = t.game->rig;
        auto packageX = [&] { return landscapeX() + 2550.f + rig.packageOffset.x; };
        const sf::Keyboard::Key toward =
            packageX() >= 300.f ? sf::Keyboard::Right : sf::Keyboard::Left;
        scriptedKeys::hold(toward);
        for (int i = 0; i < 100000 && packageX() >= 300.f; ++i)
            frame(drivingFrame);
        scriptedKeys::release(toward);
        frame(drivingFrame);
    }

    // One whole air drop, from the order to the machine standing in the colony.
    void bring(int kind) {
        const std::size_t standing = t.game->colony.machines.size();
        order(kind);
        for (int i = 0; i < 1000 && hud().state == AirDropDescent; ++i)
            frame(descentFrame);
        ASSERT_TRUE(hud().state == PackageLanded || hud().state == Carrying);
        fetchPackage();
        ASSERT_EQ(hud().state, Carrying);
        ASSERT_EQ(t.game->rig.carriedType, kind);
        press(sf::Keyboard::Space);
        ASSERT_EQ(hud().state, Idle);
        ASSERT_EQ(t.game->colony.machines.size(), standing + 1);
        ASSERT_EQ(t.game->colony.machines.back().kind, kind);
        drive(sf::Keyboard::Right, 400); // a little room for the next one
        ASSERT_EQ(hud().state, Idle);
    }

    void log(const char* what) {
        std::printf("%7.1f s  %-34s oxygen %.3f moisture %.3f radiation %.3f energy %.3f\n", played,
                    what, hud().oxygen, hud().moisture, hud().radiation, hud().energy);
    }

    long frames() const { return frameCount; }

private:
    TestGame& t;
    float played = 0.f;
    long frameCount = 0;
};

} // namespace

TEST(Playthrough, FromTheTitleToAPlanetKeptAlive) {
    AssetTree noArt; // the rules need no pictures, and frames are cheaper without
    TestGame t;
    Player player(t);
    Hud& hud = t.game->hud;
    const Colony& colony = t.game->colony;

    player.frame(waitingFrame);
    ASSERT_EQ(hud.state, Title);
    player.press(sf::Keyboard::Space);
    ASSERT_EQ(hud.state, Intro);
    player.press(sf::Keyboard::Space);
    ASSERT_EQ(hud.state, Carrying);
    ASSERT_EQ(t.game->rig.carriedType, Tower);

    // The tower goes down where the robot starts; now the mothership can be called.
    player.press(sf::Keyboard::Space);
    ASSERT_TRUE(colony.hasTower());
    ASSERT_EQ(hud.messageText.getString(), "Press \"X\" to Call the Mothership");
    player.drive(sf::Keyboard::Right, 400);

    // Oxygenators until the Solar Panel unlocks (oxygen past 0.25).
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(player.bring(Oxygenator));
    player.log("three oxygenators");
    ASSERT_TRUE(player.waitUntil([&] { return !hud.locked[SolarPanel]; }, 60.f));
    player.log("solar panel unlocked");

    // Solar panels for energy: the Vaporizer at 0.25, the waste machines at 0.75.
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(player.bring(SolarPanel));
    ASSERT_TRUE(player.waitUntil([&] { return !hud.locked[Vaporizer]; }, 60.f));
    player.log("vaporizer unlocked");

    // Vaporizers for moisture. They cost oxygen and energy, which the solar panels cover.
    for (int i = 0; i < 4; ++i)
        ASSERT_NO_FATAL_FAILURE(player.bring(Vaporizer));
    ASSERT_TRUE(player.waitUntil([&] { return !hud.locked[TrashCompactor]; }, 60.f));
    EXPECT_FALSE(hud.locked[ToxicWasteDisposal]);
    player.log("waste machines unlocked");

    // Radiation down: the disposal does most of it, and one compactor joins.
    ASSERT_NO_FATAL_FAILURE(player.bring(ToxicWasteDisposal));
    ASSERT_NO_FATAL_FAILURE(player.bring(TrashCompactor));
    ASSERT_TRUE(player.waitUntil([&] { return !hud.locked[Planter]; }, 60.f));
    player.log("planter unlocked");

    // The planter brings oxygen back up faster than the others take it; the vaporizers
    // keep moisture rising against it.
    ASSERT_NO_FATAL_FAILURE(player.bring(Planter));
    player.log("every kind placed");
    ASSERT_TRUE(player.waitUntil([&] { return hud.state == MissionComplete; }, 300.f))
        << "sky red " << int(t.game->world.skyTint.r) << ", land red "
        << int(t.game->world.landTint.r);
    player.log("mission complete");
    std::printf("%ld frames, %zu machines\n", player.frames(), colony.machines.size());

    EXPECT_EQ(hud.messageText.getString(), winMessage);
    EXPECT_LT(t.game->world.skyTint.r, 3);
    EXPECT_LT(t.game->world.landTint.r, 3);

    // For good: no key leads anywhere else.
    const float landscapeX = player.landscapeX();
    const sf::Keyboard::Key keys[] = {sf::Keyboard::Space, sf::Keyboard::X,    sf::Keyboard::Enter,
                                      sf::Keyboard::Right, sf::Keyboard::Left, sf::Keyboard::Space};
    for (sf::Keyboard::Key key : keys) {
        player.press(key);
        EXPECT_EQ(hud.state, MissionComplete) << key;
        player.drive(key, 50);
        EXPECT_EQ(hud.state, MissionComplete) << key;
        EXPECT_EQ(hud.messageText.getString(), winMessage);
    }
    player.waitUntil([] { return false; }, 5.f);
    EXPECT_EQ(hud.state, MissionComplete);
    EXPECT_EQ(player.landscapeX(), landscapeX);
}
