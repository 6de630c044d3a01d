// The game played by keys alone, from the title to a planet kept alive, and kept alive
// for good.
#include <cstdio>

#include <gtest/gtest.h>

#include "support/AssetTree.h"
#include "support/TestGame.h"

namespace {

const sf::String winMessage = "Mission Successful: You Kept it Alive!";

void log(const Player& player, const Hud& hud, const char* what) {
    std::printf("%7.1f s  %-34s oxygen %.3f moisture %.3f radiation %.3f energy %.3f\n",
                player.seconds(), what, hud.oxygen, hud.moisture, hud.radiation, hud.energy);
}

} // namespace

TEST(Playthrough, FromTheTitleToAPlanetKeptAlive) {
    AssetTree noArt; // the rules need no pictures, and frames are cheaper without
    TestGame t;
    Player& player = t.player;
    Hud& hud = t.game->hud;
    const Colony& colony = t.game->colony;
    const auto landscapeX = [&t] { return t.game->world.landscapeSprite.getPosition().x; };
    // Each machine goes down a little right of the one before.
    const auto bring = [&player, &hud](int kind) {
        player.bring(kind);
        player.drive(sf::Keyboard::Right, 400);
        EXPECT_EQ(hud.state, Idle);
    };

    player.frame(Player::waitingSeconds);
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
        bring(Oxygenator);
    log(player, hud, "three oxygenators");
    ASSERT_TRUE(player.waitUntil([&] { return !hud.locked[SolarPanel]; }, 60.f));
    log(player, hud, "solar panel unlocked");

    // Solar panels for energy: the Vaporizer at 0.25, the waste machines at 0.75.
    for (int i = 0; i < 3; ++i)
        bring(SolarPanel);
    ASSERT_TRUE(player.waitUntil([&] { return !hud.locked[Vaporizer]; }, 60.f));
    log(player, hud, "vaporizer unlocked");

    // Vaporizers for moisture. They cost oxygen and energy, which the solar panels cover.
    for (int i = 0; i < 4; ++i)
        bring(Vaporizer);
    ASSERT_TRUE(player.waitUntil([&] { return !hud.locked[TrashCompactor]; }, 60.f));
    EXPECT_FALSE(hud.locked[ToxicWasteDisposal]);
    log(player, hud, "waste machines unlocked");

    // Radiation down: the disposal does most of it, and one compactor joins.
    bring(ToxicWasteDisposal);
    bring(TrashCompactor);
    ASSERT_TRUE(player.waitUntil([&] { return !hud.locked[Planter]; }, 60.f));
    log(player, hud, "planter unlocked");

    // The planter brings oxygen back up faster than the others take it; the vaporizers
    // keep moisture rising against it.
    bring(Planter);
    log(player, hud, "every kind placed");
    ASSERT_TRUE(player.waitUntil([&] { return hud.state == MissionComplete; }, 300.f))
        << "sky red " << int(t.game->world.skyTint.r) << ", land red "
        << int(t.game->world.landTint.r);
    log(player, hud, "mission complete");
    std::printf("%ld frames, %zu machines\n", player.framesRun(), colony.machines.size());

    EXPECT_EQ(hud.messageText.getString(), winMessage);
    EXPECT_LT(t.game->world.skyTint.r, 3);
    EXPECT_LT(t.game->world.landTint.r, 3);

    // For good: no key leads anywhere else.
    const float wonAt = landscapeX();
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
    EXPECT_EQ(landscapeX(), wonAt);
}
