"""A machine without a working audio device: the game says so once and plays silently,
and its close returns even when nobody reads what it writes."""

import subprocess

import harness


class AudioDeviceTest(harness.WindowTest):

    def test_plays_silently_without_a_device(self):
        # OpenAL Soft finds no device when told to use a driver that does not exist; the
        # game's error output goes to a pipe that nobody reads while it plays.
        game = harness.Game(self.server, ".", ALSOFT_DRIVERS="no-such-driver",
                            stderr=subprocess.PIPE)
        self.addCleanup(game.stop)
        # Title, intro, the planet; a drive each way and the tower set down: the pick-up
        # cue's sound object plays nothing, and the tune was never opened.
        game.tap("space")
        game.tap("space")
        shot = game.wait_for_picture(harness.shots_folder() + "/no-audio-planet.png",
                                     harness.shows_stat_bars)
        self.assertTrue(harness.shows_stat_bars(shot), "the game did not reach the planet")
        self.server.hold("Right", 2)
        self.server.hold("Left", 2)
        game.tap("space")
        self.assertTrue(game.running(), "the game ended")
        self.assertEqual(game.close(), 0)
        lines = game.process.stderr.read().decode(errors="replace").splitlines()
        audio = [line for line in lines if "audio" in line.lower()]
        self.assertEqual(audio, ["tesmar: no audio device could be opened; playing without sound"])
        self.assertLessEqual(len(lines), 3, "\n".join(lines[:20]))


if __name__ == "__main__":
    harness.main()
