"""Without usable art the game still runs: SFML reports each file it cannot load, the
sprites stay empty, and the game plays on and ends cleanly when its window is closed."""

import os
import tempfile

import asset_files
import harness

GARBAGE = bytes((i * 37 + 11) % 256 for i in range(4096))
# What each kind of file starts with, so that a decoder takes the garbage after it for
# its own format and fails further in.
MAGIC = {
    ".png": b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR",
    ".ogg": b"OggS\x00\x02",
    ".wav": b"RIFF\x00\x10\x00\x00WAVEfmt \x10\x00\x00\x00",
    ".ttf": b"\x00\x01\x00\x00\x00\x0c",
}

LAYOUTS = (
    ("no assets folder", None),
    ("garbage at every path", lambda path: GARBAGE),
    ("a format's first bytes, then garbage",
     lambda path: MAGIC[os.path.splitext(path)[1]] + GARBAGE),
)


class BadAssetsTest(harness.WindowTest):

    def test_runs_on_and_closes(self):
        paths = asset_files.asset_paths()
        self.assertIn("assets/images/landscape-prelim.png", paths)
        shots = harness.shots_folder()
        for name, content in LAYOUTS:
            with self.subTest(layout=name):
                scratch = tempfile.TemporaryDirectory(prefix="tesmar-bad-assets-")
                self.addCleanup(scratch.cleanup)
                if content:
                    for path in paths:
                        os.makedirs(os.path.join(scratch.name, os.path.dirname(path)),
                                    exist_ok=True)
                        with open(os.path.join(scratch.name, path), "wb") as out:
                            out.write(content(path))

                game = self.start_game(cwd=scratch.name)
                for _ in range(2):  # past the title and the intro
                    game.tap("space")
                # The bars are made by the game itself, so the planet view still shows them.
                shot = game.wait_for_picture(
                    os.path.join(shots, "bad-assets-%s.png" % name.split()[0].strip(",'")),
                    harness.shows_stat_bars)
                self.assertTrue(harness.shows_stat_bars(shot), "no planet view")

                errors = game.stderr()
                for path in paths:
                    self.assertIn('"%s"' % path, errors, "no load error reported")
                self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()
