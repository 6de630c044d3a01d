"""One damaged asset at a time, in the real window: the game reports the file, plays on
into the planet view and ends with exit code 0 on a close request. The damage is of the
kinds that once made SFML itself abort, hang or take gigabytes (docs/reliability.md);
tools/fuzz_assets.py tries every path and format off-screen."""

import os
import sys
import tempfile

import harness

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools"))
import fuzz_assets  # noqa: E402

SOUND = "assets/sound/Powerup7.wav"
FONT = "assets/font/Minecraft.ttf"
LANDSCAPE = "assets/images/landscape-prelim.png"
BMP_HEADER = fuzz_assets.struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 54, 0, 0, 54, 40, 20000,
                                     20000, 1, 24, 0, 0, 2835, 2835, 0, 0)

CASES = (
    ("missing font", FONT, None),
    ("FIFO as the font", FONT, "fifo"),
    ("BMP header of 20000 x 20000 as the landscape", LANDSCAPE, BMP_HEADER),
    ("1x1 PNG inflating to 1.3 GiB as the landscape", LANDSCAPE, fuzz_assets.png(
        1, 1, None, compressed=fuzz_assets.zeros_deflated(1300 << 20))),
    ("WAV claiming 4 GB as the sound effect", SOUND, fuzz_assets.wav(0xFFFFFFF0)),
    ("WAV at 4 GHz as the tune", fuzz_assets.MUSIC, fuzz_assets.wav(128, rate=0xFFFFFFFF)),
)


class DamagedAssetWindowTest(harness.WindowTest):

    def test_one_damaged_file_is_reported_and_the_game_plays_on(self):
        shots = harness.shots_folder()
        for name, damaged, data in CASES:
            with self.subTest(case=name):
                scratch = tempfile.TemporaryDirectory(prefix="tesmar-damaged-")
                self.addCleanup(scratch.cleanup)
                for path in harness.asset_paths():
                    target = os.path.join(scratch.name, path)
                    os.makedirs(os.path.dirname(target), exist_ok=True)
                    if path != damaged:
                        os.symlink(os.path.abspath(path), target)
                    elif data == "fifo":
                        os.mkfifo(target)
                    elif data is not None:
                        with open(target, "wb") as out:
                            out.write(data)

                game = self.start_game(cwd=scratch.name)
                for _ in range(2):  # past the title and the intro
                    self.server.tap("space")
                shot = game.wait_for_picture(
                    os.path.join(shots, "damaged-%s.png" % "-".join(name.split()[:2])),
                    harness.shows_stat_bars)
                self.assertTrue(harness.shows_stat_bars(shot), "no planet view")
                self.assertIn('"%s"' % damaged, game.stderr(), "the file is not reported")
                self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()
