/*
 * Builds a test game, runs ten frames without keys, and expects the title screen.
 */
#include <gtest/gtest.h>

#include "support/TestGame.h"

TEST(Smoke, StartsAndRunsFrames) {
    TestGame t;
    t.player.frames(10);
    EXPECT_EQ(t.game->hud.state, Title);
}
