"""One damaged asset at a time, in the real window: the game reports the file, plays on
into the planet view and ends with exit code 0 on a close request. The damage is of the
kinds that once made SFML itself abort, hang or take gigabytes (docs/reliability.md);
tools/fuzz_assets.py tries every path and format off-screen."""

import os
import tempfile

import asset_files
import harness

SOUND = "assets/sound/Powerup7.wav"
MUSIC = "assets/sound/bksong.ogg"
FONT = "assets/font/Minecraft.ttf"
LANDSCAPE = "assets/images/landscape-prelim.png"

CASES = (
    ("missing font", FONT, None),
    ("FIFO as the font", FONT, "fifo"),
    ("BMP header of 20000 x 20000 as the landscape", LANDSCAPE,
     asset_files.bmp_header(20000, 20000)),
    ("1x1 PNG inflating to 1.3 GiB as the landscape", LANDSCAPE, asset_files.png(
        1, 1, None, compressed=asset_files.zeros_deflated(1300 << 20))),
    ("WAV claiming 4 GB as the sound effect", SOUND, asset_files.wav(0xFFFFFFF0)),
    ("WAV at 4 GHz as the tune", MUSIC, asset_files.wav(128, rate=0xFFFFFFFF)),
)


class DamagedAssetWindowTest(harness.WindowTest):

    def test_one_damaged_file_is_reported_and_the_game_plays_on(self):
        shots = harness.shots_folder()
        for name, damaged, data in CASES:
            with self.subTest(case=name):
                scratch = tempfile.TemporaryDirectory(prefix="tesmar-damaged-")
                self.addCleanup(scratch.cleanup)
                asset_files.lay_out_assets(scratch.name, asset_files.asset_paths(), damaged,
                                           data)

                game = self.start_game(cwd=scratch.name)
                for _ in range(2):  # past the title and the intro
                    game.tap("space")
                shot = game.wait_for_picture(
                    os.path.join(shots, "damaged-%s.png" % "-".join(name.split()[:2])),
                    harness.shows_stat_bars)
                self.assertTrue(harness.shows_stat_bars(shot), "no planet view")
                self.assertIn('"%s"' % damaged, game.stderr(), "the file is not reported")
                self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()
