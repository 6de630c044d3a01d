"""Window events and the close request, on the real binary in a real window.

Resizing, unmapping, focus changes, non-game keys, typed text and the mouse are
discarded by the game: the menu picture after them equals the one before, and the game
goes on as usual. A close request ends the game with exit code 0 in every state the
window can show. The won state takes the whole game to reach: with TESMAR_SLOW_TESTS=1
that case plays it through under faketime (five to fifteen minutes); otherwise it is skipped.
"""

import os
import tempfile
import time
import unittest

import harness

WHITE = (255, 255, 255)


def shows_menu(shot):
    """The menu's white panel covers x 100 to 500, y 70 to 320."""
    return all(shot.pixel(x, y) == WHITE for x, y in ((104, 316), (496, 316), (300, 318)))


def shows_planet(shot):
    return harness.shows_stat_bars(shot)


def shows_drop_prompt(shot):
    """"Press "Space" to drop Package" reaches further right than the air-drop label."""
    return any(shot.pixel(x, y) == WHITE for x in range(450, 530) for y in range(16, 34))


def shows_neither(shot):
    return not shows_menu(shot) and not shows_planet(shot)


def shows_prompt(shot):
    """The planet with a message that only a robot standing still is given: the drop
    prompt while it carries, the call for the mothership while it is idle."""
    return shows_planet(shot) and shows_drop_prompt(shot)


def shows_no_prompt(shot):
    """The planet without either prompt: the robot drives, or has its arms out."""
    return shows_planet(shot) and not shows_drop_prompt(shot)


def hold(key):
    return ("hold", key)


# The stat bars: the row across each, and its colours from low to high.
BARS = {
    "oxygen": (14, ((255, 0, 0), (255, 255, 0), (0, 255, 0))),
    "moisture": (36, ((255, 0, 0), (255, 255, 0), (0, 255, 0))),
    "radiation": (58, ((0, 255, 0), (255, 255, 0), (255, 0, 0))),
    "energy": (80, ((255, 255, 255), (0, 255, 255), (0, 0, 255))),
}


def bar_width(shot, stat):
    """Width in px of a stat bar, which starts at x = 100 and is 90 px when full."""
    row, colours = BARS[stat]
    colour = shot.pixel(100, row)
    return shot.run_length(100, row, colour) if colour in colours else 0


# State, the keys that lead there from the start, and what the window shows there.
STATES = (
    ("Title", [], shows_neither),
    ("Intro", ["space"], shows_neither),
    ("Carrying", ["space", "space"], shows_prompt),
    ("DriveRight", ["space", "space", hold("Right")], shows_no_prompt),
    ("DriveLeft", ["space", "space", hold("Left")], shows_no_prompt),
    ("Idle", ["space", "space", "space"], shows_prompt),
    ("ArmsExtended", ["space", "space", "space", "space"], shows_no_prompt),
    ("Menu", ["space", "space", "space", "x"], shows_menu),
    ("AirDropDescent", ["space", "space", "space", "x", "Return"], shows_neither),
    # The first package lands out of reach of a robot that has not driven, after a
    # descent of some 5 s.
    ("PackageLanded", ["space", "space", "space", "x", "Return"], shows_planet),
)


class WindowEventsTest(harness.WindowTest):

    def play(self, game, keys):
        """Taps the keys in turn; a hold(key) is pressed and left down. Returns the keys
        held."""
        held = []
        for key in keys:
            if isinstance(key, tuple):
                self.server.key_down(key[1])
                held.append(key[1])
            else:
                game.tap(key)
        return held

    def test_close_request_in_every_state(self):
        shots = harness.shots_folder()
        for state, keys, shows in STATES:
            with self.subTest(state=state):
                game = self.start_game()
                held = self.play(game, keys)
                try:
                    shot = game.wait_for_picture(
                        os.path.join(shots, "close-%s.png" % state), shows, timeout=30)
                    self.assertTrue(shows(shot), "the window does not show " + state)
                    self.assertClosesWithExitCode0(game)
                finally:
                    for key in held:
                        self.server.key_up(key)
                    game.stop()  # a game left open by a failure would slow the next

    def test_window_events_change_nothing(self):
        shots = harness.shots_folder()
        game = self.start_game()
        self.play(game, ["space", "space", "space", "x"])
        before = game.wait_for_picture(os.path.join(shots, "events-before.png"), shows_menu)
        self.assertTrue(shows_menu(before))

        window = str(game.window)
        root = self.server.run("xdotool", "search", "--maxdepth", "0", "--name", "").split()[0]
        events = (
            ("resize", [("windowsize", window, "900", "506"), ("windowsize", window, "600",
                                                               "337")]),
            ("unmap and map", [("windowunmap", window), ("windowmap", window)]),
            ("focus out and in", [("windowfocus", root), ("windowfocus", window)]),
            ("other keys", [("key", "a", "q", "Escape", "Tab", "Up", "Down", "F1",
                             "BackSpace", "shift+a", "ctrl+w", "alt+F4")]),
            ("text", [("type", "--delay", "20", "Tesmar 42!")]),
            ("mouse", [("mousemove", "--window", window, "300", "200"),
                       ("click", "1"), ("click", "3"), ("click", "4"), ("click", "5"),
                       ("mousemove", "--window", window, "590", "330"), ("click", "2"),
                       ("mousemove", "900", "700")]),
        )
        for name, commands in events:
            with self.subTest(events=name):
                for command in commands:
                    self.server.run("xdotool", *command)
                # Frames that began after the events: the game has had them. A window
                # mapped again shows the game's picture once it draws the next frame.
                game.wait_for_frames(3)
                self.assertTrue(game.running(), "the game ended:\n" + game.stderr()[-2000:])
                game.geometry = self.server.geometry(game.window)
                self.assertEqual(game.geometry[2:], harness.WINDOW_SIZE)
                after = game.wait_for_picture(
                    os.path.join(shots, "events-%s.png" % name.replace(" ", "-")),
                    lambda shot: shot.rgba == before.rgba, timeout=5)
                self.assertEqual(after.rgba, before.rgba, "the picture changed")

        # The game still answers its own keys: Enter orders, and the descent begins.
        game.tap("Return")
        descent = game.wait_for_picture(os.path.join(shots, "events-descent.png"),
                                        shows_neither)
        self.assertTrue(shows_neither(descent), "Enter no longer orders")
        self.assertClosesWithExitCode0(game)

    def test_keys_count_only_while_the_window_has_the_focus(self):
        """The keyboard's state is the whole server's: Space typed while another window
        has the focus must not start the game."""
        shots = harness.shots_folder()
        game = self.start_game()
        title = game.screenshot(os.path.join(shots, "focus-title.png"))
        self.server.focus(0)  # no window has the focus now
        game.tap("space")
        self.server.focus(game.window)
        game.tap("space")  # the first Space that counts: the intro
        game.wait_for_frames()  # the game has read both
        shot = game.wait_for_picture(os.path.join(shots, "focus-intro.png"),
                                     lambda shot: shot.rgba != title.rgba)
        self.assertNotEqual(shot.rgba, title.rgba, "Space with the focus did nothing")
        self.assertFalse(shows_planet(shot), "Space without the focus counted")
        game.tap("space")
        shot = game.wait_for_picture(os.path.join(shots, "focus-planet.png"), shows_planet)
        self.assertTrue(shows_planet(shot), "the second Space with the focus did nothing")
        self.assertClosesWithExitCode0(game)

    @unittest.skipUnless(os.environ.get("TESMAR_SLOW_TESTS") == "1",
                         "plays the whole game; set TESMAR_SLOW_TESTS=1")
    def test_close_request_after_the_win(self):
        library = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1"
        if not os.path.exists(library):
            self.skipTest("faketime is not installed")
        # Game clocks twice as fast: stat ticks, recovery and the descent hurry, while a
        # tap (0.16 s of game time) still counts once. Driving moves per frame, so the
        # first drive takes minutes of real time.
        wrapper = tempfile.NamedTemporaryFile("w", suffix=".sh", delete=False)
        self.addCleanup(os.unlink, wrapper.name)
        # libfaketime preloaded, rather than the faketime command, which would keep the
        # game as its child and leave it running if the test stopped the command.
        wrapper.write('#!/bin/sh\nLD_PRELOAD=%s FAKETIME="+0 x2" exec "%s"\n'
                      % (library, harness.BINARY))
        wrapper.close()
        os.chmod(wrapper.name, 0o755)
        game = harness.Game(self.server, os.getcwd(), binary=wrapper.name)
        self.addCleanup(game.stop)
        shots = harness.shots_folder()

        def play(keys):
            self.play(game, keys)

        def carrying():
            return game.wait_for_picture(os.path.join(shots, "win-carrying.png"),
                                         shows_drop_prompt, timeout=60)

        def stats(name, condition):
            """Waits until the stat bars show what the next order needs."""
            shot = game.wait_for_picture(os.path.join(shots, "win-stats.png"),
                                         condition, timeout=120)
            self.assertTrue(condition(shot), "the stats never came to " + name)

        def order(menu_keys, *then):
            play(["x"] + menu_keys + ["Return"])
            self.assertTrue(shows_drop_prompt(carrying()), "no package picked up")
            play(["space"])                         # set it down
            if then:
                stats(*then)

        play(["space", "space", "space"])           # the tower stands at the start
        play(["x", "Return"])                       # an Oxygenator lands out of reach
        # The frame rate sets the speed of the drive: drive until the package is in
        # reach, then half as far again, so that every later landing spot is within
        # reach at once.
        started = time.monotonic()
        for _ in range(60):
            self.server.key_down("Right")
            time.sleep(15)
            self.server.key_up("Right")
            shot = game.wait_for_picture(os.path.join(shots, "win-drive.png"),
                                         shows_drop_prompt, timeout=2)
            if shows_drop_prompt(shot):
                break
        self.assertTrue(shows_drop_prompt(shot), "the first package was never reached")
        self.server.key_down("Right")
        time.sleep((time.monotonic() - started) / 2)
        self.server.key_up("Right")
        # Each machine unlocks at a stat (strictly) past a share of its 90 px bar.
        play(["space"])                             # set down; oxygen climbs
        stats("oxygen past 0.25", lambda shot: bar_width(shot, "oxygen") >= 24)
        order(["Right"], "energy past 0.25",        # Solar Panel; energy climbs
              lambda shot: bar_width(shot, "energy") >= 24)
        order(["Right", "Right"], "energy past 0.75 and moisture past 0.25",  # Vaporizer
              lambda shot: bar_width(shot, "energy") >= 69 and bar_width(shot, "moisture") >= 24)
        order(["Right", "Right", "Right", "Right"], "radiation gone",  # Toxic Waste Disposal
              lambda shot: bar_width(shot, "radiation") == 0)
        order(["Left"])                             # Planter
        order(["Right", "Right"])                   # two more Vaporizers
        order(["Right", "Right"])

        def won(shot):
            sky = shot.pixel(590, 60)  # sky, right of the message line
            return sky[0] < 10 and sky[1] < 10 and sky[2] > 100

        shot = game.wait_for_picture(os.path.join(shots, "close-MissionComplete.png"), won,
                                     timeout=180)
        self.assertTrue(won(shot), "the planet did not recover")
        play(["space"])  # Space in the won state changes nothing
        self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()
