"""The Windows zip, unpacked and played under Wine in a real window on Xvfb.

    python3 tests/windows/wine_smoke_test.py build-windows/tesmar-<version>-windows-x64.zip

What a player of the zip meets first: the window with its title and size, the title
screen drawn as on Linux, the keys taking it into play, the tune and the pick-up sound
reaching the sound device, and a close request ending it cleanly. Run by
tools/windows-test.sh, which builds the zip first.

Wine runs in a prefix of its own in a scratch folder, made before the first game starts
so that its first-run set-up neither pops up dialogs nor counts against the game's
start-up. Under Xvfb there is no window manager, so the test gives the game's window the
keyboard focus, as a window manager would when it appears.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))

import harness  # noqa: E402

# Set by main(): the zip under test.
ZIP = None

WINE_ENV = {
    "WINEDEBUG": "-all",
    # No offer to install Wine's .NET and HTML engines: a dialog nobody would answer.
    "WINEDLLOVERRIDES": "mscoree,mshtml=",
    "WINEARCH": "win64",
}
PREFIX_TIMEOUT = 300  # s for Wine to set up a new prefix on a busy machine
START_TIMEOUT = 90    # s for the first window, Wine's own start-up included
PICKUP_TIMEOUT = 150  # s of waiting, and driving, for the pick-up sound

# What on stderr means something went wrong: Wine's and OpenAL Soft's error lines,
# SFML's failed loads and calls, a crash.
ALARMING = re.compile(r"\b(errors?|fail(s|ed|ure)?|exception|unhandled|crash(ed)?|abort(ed)?|"
                      r"assert(ion)?|segmentation fault|page fault)\b|\(EE\)", re.IGNORECASE)


WHITE = (255, 255, 255)


def shows_menu(shot):
    """The air-drop menu's white panel, at (100, 70) and 400 by 250."""
    return all(shot.pixel(x, y) == WHITE for x, y in ((100, 70), (105, 75), (499, 319), (300, 310)))


def give_focus(server, window):
    """What a window manager does when a window is to get the keys: the X input focus,
    then WM_TAKE_FOCUS, on which Wine makes the window the active one. Keys reach only
    the active window under Wine, and without a window manager nobody else does this."""
    server.run("xdotool", "windowfocus", "--sync", str(window))
    harness.send_wm_protocol(server.display, window, b"WM_TAKE_FOCUS")


def window_icon(server, window, size):
    """The window's icon of the given size, as Wine hands it to X (_NET_WM_ICON: width,
    height, then ARGB pixels, for each size in turn), as RGBA tuples; None without one."""
    text = server.run("xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON")
    if "=" not in text:
        return None
    values = [int(value) for value in text.split("=", 1)[1].replace(",", " ").split()]
    while values:
        width, height, pixels = values[0], values[1], values[2:2 + values[0] * values[1]]
        if width == size:
            return [((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24) if v >> 24 else
                    (0, 0, 0, 0) for v in pixels]
        values = values[2 + width * height:]
    return None


def program_icon(size):
    """The game's icon at a small size, as tesmar.exe's icon resource holds it: the
    largest desktop icon scaled down."""
    from PIL import Image
    largest = os.path.join(ROOT, "packaging", "icons", "hicolor", "256x256", "apps", "tesmar.png")
    picture = Image.open(largest).convert("RGBA").resize((size, size), Image.LANCZOS)
    pixels = list(picture.getdata())
    # Where a pixel is fully clear its colour does not count.
    return [pixel if pixel[3] else (0, 0, 0, 0) for pixel in pixels]


def windows_path(path):
    """A Unix path as the game sees it under Wine: drive Z: is the Unix root."""
    return "Z:" + path.replace("/", "\\")


class WineGame(harness.Game):
    """tesmar.exe run by Wine from the unpacked zip. A config file, if given, replaces
    the silent audio device (OpenAL Soft reads ALSOFT_CONF under Wine as on Windows)."""

    def __init__(self, server, folder, prefix, alsoft_conf=None):
        sound = ({"ALSOFT_CONF": windows_path(alsoft_conf), "ALSOFT_DRIVERS": None}
                 if alsoft_conf else {})
        # The focus comes from give_focus: Wine needs more than the X focus.
        super().__init__(server, folder, command=["wine", "tesmar.exe"], focus=False,
                         window_timeout=START_TIMEOUT, WINEPREFIX=prefix, **WINE_ENV, **sound)
        give_focus(server, self.window)
        self.wait_for_frames(2)


class WineSmokeTest(harness.WindowTest):

    @classmethod
    def setUpClass(cls):
        if not shutil.which("wine"):
            raise RuntimeError("wine is not installed (tools/windows-test.sh installs it)")
        super().setUpClass()
        cls.scratch = tempfile.mkdtemp(prefix="tesmar-wine-")
        cls.prefix = os.path.join(cls.scratch, "prefix")
        try:
            with zipfile.ZipFile(ZIP) as archive:
                archive.extractall(cls.scratch)
                top = {name.split("/")[0] for name in archive.namelist()}
            if len(top) != 1:
                raise AssertionError("the zip should hold one folder, not %s" % sorted(top))
            cls.folder = os.path.join(cls.scratch, top.pop())
            env = cls.server.env(WINEPREFIX=cls.prefix, **WINE_ENV)
            # One Wine server, with Wine's own service processes, for all the games: those
            # processes would otherwise start with a game, write to its stderr, and may
            # crash while Wine shuts them down after it.
            os.makedirs(cls.prefix)
            subprocess.run(["wineserver", "--persistent"], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            subprocess.run(["wine", "wineboot", "--init"], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=PREFIX_TIMEOUT)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        # Ends this prefix's Wine server and its services.
        env = cls.server.env(WINEPREFIX=cls.prefix, **WINE_ENV)
        subprocess.run(["wineserver", "--kill"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        shutil.rmtree(cls.scratch, ignore_errors=True)
        super().tearDownClass()

    def start_game(self, alsoft_conf=None):
        game = WineGame(self.server, self.folder, self.prefix, alsoft_conf)
        self.addCleanup(game.stop)
        return game

    def press_until(self, game, keys, condition, path, what, tries=4):
        """Taps the keys until the window shows what they lead to. Under Wine the game
        sees a key's state change only when it next takes its window's events, so on a
        busy machine a tap can count twice, or not at all: the test asks for where the
        keys lead, not for each step on the way, and taps again if it is not there yet."""
        for attempt in range(tries):
            if attempt:
                print("\n%s not shown yet: focus and %s again" % (what, "+".join(keys)),
                      file=sys.stderr)
                give_focus(self.server, game.window)  # in case Wine let it go
            for key in keys:
                game.tap(key)
            shot = game.wait_for_picture(path, condition, timeout=4)
            if condition(shot):
                return shot
        self.fail("%s not shown after %d tries of %s" % (what, tries, "+".join(keys)))

    @staticmethod
    def shows(asset):
        """Whether a screenshot shows the image at (0, 0) unscaled, as the Linux build
        draws it."""
        image = harness.Picture(os.path.join(ROOT, asset))
        return lambda shot: (harness.share_of_matching_pixels(shot, image) or 0) > 0.95

    def start_play(self, game, shots):
        """The title screen, as on Linux; then Space, past the intro, into play."""
        title = self.shows("assets/images/title-prelim.png")
        self.assertTrue(title(game.wait_for_picture(os.path.join(shots, "wine-title.png"), title,
                                                    timeout=30)), "the title screen")
        self.press_until(game, ["space"], harness.shows_stat_bars,
                         os.path.join(shots, "wine-planet.png"), "the stat bars of the planet")

    def assertEndsCleanly(self, game):
        self.assertClosesWithExitCode0(game)
        alarming = [line for line in game.stderr().splitlines() if ALARMING.search(line)]
        self.assertEqual(alarming, [], "stderr:\n" + game.stderr()[-2000:])

    def test_window_screens_keys_and_close(self):
        game = self.start_game()
        shots = harness.shots_folder()

        self.assertTheGamesWindow(game)
        self.assertEqual(window_icon(self.server, game.window, 32), program_icon(32),
                         "the window wears another icon than the game's")

        self.start_play(game, shots)
        self.assertEndsCleanly(game)

    def test_damaged_tune_is_refused_and_the_game_plays_on(self):
        """The asset guard on Windows: a tune whose Vorbis setup is damaged is refused,
        and the game plays on. Opened, this short tune would make libvorbis divide by
        zero at once, as the looping stream seeks back to its start. A program of the
        Windows GUI writes its error output late under Wine, so while the game plays the
        refusal shows as silence on the wave writer; its line is checked once it ended."""
        folder = os.path.join(self.scratch, "damaged")
        shutil.copytree(self.folder, folder)
        shutil.copy(os.path.join(ROOT, "tests", "data", "damaged",
                                 "vorbis-setup-divides-by-zero.ogg"),
                    os.path.join(folder, "assets", "sound", "bksong.ogg"))
        recording = harness.Recording(os.path.join(self.scratch, "damaged.wav"))
        conf = os.path.join(self.scratch, "damaged.ini")
        with open(conf, "w") as out:
            out.write("[general]\ndrivers=wave\n[wave]\nfile=%s\n"
                      % windows_path(recording.path))
        game = WineGame(self.server, folder, self.prefix, conf)
        self.addCleanup(game.stop)
        self.start_play(game, harness.shots_folder())
        self.assertTrue(harness.wait_until(lambda: recording.bytes() > 48000 * 8, 30),
                        "the sound device recorded nothing")
        self.assertEqual(recording.loudest(0, recording.bytes()), 0.0, "the tune played")
        self.assertClosesWithExitCode0(game)
        # Under Wine the program's error output reaches the log by the time it has ended.
        alarming = [line for line in game.stderr().splitlines() if ALARMING.search(line)]
        self.assertEqual(alarming, ['Failed to load "assets/sound/bksong.ogg". Reason: its '
                                    'Vorbis decoder cannot be set up (damaged codebooks)'])

    def test_tune_and_pickup_sound_reach_the_wave_writer(self):
        recording = harness.Recording(os.path.join(self.scratch, "sound.wav"))
        conf = os.path.join(self.scratch, "alsoft.ini")
        with open(conf, "w") as out:
            out.write("[general]\ndrivers=wave\n[wave]\nfile=%s\n"
                      % windows_path(recording.path))
        game = self.start_game(conf)

        # The tune, quiet (volume 9 of 100) but there, over its first two seconds: the
        # wave writer takes 48000 frames of two 32-bit samples a second.
        deadline = time.monotonic() + 30
        while recording.bytes() < 2 * 48000 * 8 and time.monotonic() < deadline:
            time.sleep(0.2)
        heard = recording.bytes()
        self.assertGreater(heard, 0, "nothing recorded")
        tune = recording.loudest(0, heard)
        self.assertGreater(tune, 0.01, "the tune is recorded")

        # Into play, the tower set down (Space; once it stands, Space only moves the
        # arms), the menu opened and an Oxygenator ordered.
        shots = harness.shots_folder()
        self.start_play(game, shots)
        self.press_until(game, ["space", "x"], shows_menu,
                         os.path.join(shots, "wine-menu.png"), "the air-drop menu")
        self.press_until(game, ["Return"], lambda shot: not shows_menu(shot),
                         os.path.join(shots, "wine-order.png"), "the order")

        # Where the package lands depends on the C library's rand(): within reach, it is
        # picked up at once; if not, the robot drives right a second at a time until it
        # is. The cue plays at full volume, the tune at 9 of 100, so the cue stands well
        # above anything the tune reaches.
        cue = max(3 * tune, 0.2)
        ordered = time.monotonic()
        loudest = 0.0
        while loudest <= cue and time.monotonic() - ordered < PICKUP_TIMEOUT:
            time.sleep(0.5)
            now = recording.bytes()
            loudest = max(loudest, recording.loudest(heard, now))
            heard = now
            if loudest <= cue and time.monotonic() - ordered > 10:
                self.server.hold("Right", 1.0)
        self.assertGreater(loudest, cue, "the pick-up sound (the tune peaks at %.3f)" % tune)

        self.assertEndsCleanly(game)


def main():
    """Runs the tests; ends with one line of counts for CI, and exit code 1 on failure."""
    global ZIP
    if len(sys.argv) != 2:
        sys.exit("usage: %s <tesmar-*-windows-x64.zip>" % sys.argv[0])
    ZIP = os.path.abspath(sys.argv.pop(1))
    result = unittest.main(verbosity=2, exit=False).result
    failed = len(result.failures) + len(result.errors)
    # An error in setUpClass fails no test that ran, so the passed count stays at 0 or more.
    passed = max(0, result.testsRun - failed - len(result.skipped))
    print("wine: %d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed or not result.testsRun else 0)


if __name__ == "__main__":
    main()
