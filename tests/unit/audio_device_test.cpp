// A machine without a working audio device: the game says so once, in one line, and
// plays on without a sound.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/AudioDevice.h"
#include "support/Fixtures.h"

namespace {

// OpenAL reads its settings at its first call, which comes after this: told to use a
// driver that does not exist, it finds no device.
const bool noDevice = setenv("ALSOFT_DRIVERS", "no-such-driver", 1) == 0;

} // namespace

TEST(AudioDevice, WithoutOneTheGameSaysSoOnceAndPlaysSilently) {
    ASSERT_TRUE(noDevice);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audioDeviceOpen());
    {
        TestGame t;
        EXPECT_EQ(t.game->hud.pickupBuffer.getSampleCount(), 0u) << "a sound was loaded";
        // Through a whole delivery to the pick-up, which plays the cue.
        t.player.standByTheTower();
        t.player.order(Oxygenator);
        t.player.waitForLanding();
        scrollTo(t.game->world, -3500.f); // the package within reach
        t.player.frames(2);
        ASSERT_EQ(t.game->hud.state, Carrying);
        t.player.frames(100);
    }
    EXPECT_FALSE(audioDeviceOpen());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tesmar: no audio device could be opened; playing without sound\n");
}
