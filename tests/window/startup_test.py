"""Start-up in a real window: title, size, the three first screens, and closing; the X
servers the game cannot draw on, and a server that has the game as its only client."""

import os
import shutil
import subprocess
import tempfile
import time

import harness

RED = harness.RED


class StartupTest(harness.WindowTest):

    def screen(self, game, path, asset):
        """The window once it shows the picture at (0, 0) unscaled, if the art is there to
        compare; otherwise simply the window."""
        if not os.path.exists(asset):
            return game.screenshot(path)
        image = harness.Picture(asset)
        shows = lambda shot: (harness.share_of_matching_pixels(shot, image) or 1) > 0.95
        shot = game.wait_for_picture(path, shows)
        self.assertTrue(shows(shot), "the window does not show " + asset)
        return shot

    def test_window_screens_and_close(self):
        game = self.start_game()
        shots = harness.shots_folder()

        self.assertTheGamesWindow(game)

        title = self.screen(game, os.path.join(shots, "startup-title.png"),
                            "assets/images/title-prelim.png")
        game.tap("space")
        intro = self.screen(game, os.path.join(shots, "startup-intro.png"),
                            "assets/images/intro-prelim.png")
        game.tap("space")
        planet = game.wait_for_picture(os.path.join(shots, "startup-planet.png"),
                                       harness.shows_stat_bars)

        # The bars at the start: oxygen 0.015 of 90 px, radiation 0.82 of 90 px (73.8),
        # both red; moisture and energy have no width.
        self.assertEqual(planet.pixel(100, 14), RED, "oxygen bar at (100, 4)")
        self.assertIn(planet.run_length(100, 14, RED), (1, 2))
        for y in (48, 58, 67):
            self.assertEqual(planet.run_length(100, y, RED), 74, "radiation bar, row %d" % y)
        for screen in (title, intro):
            self.assertFalse(harness.shows_stat_bars(screen), "no stat bars before the game")

        self.assertClosesWithExitCode0(game)

    def test_close_before_the_game_starts(self):
        shots = harness.shots_folder()
        for screen, presses in (("title", 0), ("intro", 1)):
            with self.subTest(screen=screen):
                game = self.start_game()
                for _ in range(presses):
                    game.tap("space")
                self.screen(game, os.path.join(shots, "startup-close-%s.png" % screen),
                            "assets/images/%s-prelim.png" % screen)
                self.assertClosesWithExitCode0(game)

    def test_says_in_one_line_what_the_display_lacks(self):
        cases = (
            # name, server (None: no display at all), the words of the line
            ("no display", None, "no display to open the window on"),
            ("no OpenGL", dict(options=("-extension", "GLX")), "has no OpenGL (GLX)"),
            ("16-bit colour", dict(depth=16), "colour depth of 16 bits"),
            ("8-bit colour", dict(depth=8), "has no OpenGL (GLX)"),
        )
        for name, server, words in cases:
            with self.subTest(name):
                if server is None:
                    env = dict(os.environ)
                    env.pop("DISPLAY", None)
                else:
                    other = harness.XServer(**server)
                    self.addCleanup(other.close)
                    env = other.env()
                result = subprocess.run([harness.BINARY], env=env, capture_output=True,
                                        text=True, timeout=60)
                self.assertEqual(result.returncode, 1, result.stderr[-2000:])
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr[-2000:])
                self.assertTrue(lines[0].startswith("tesmar: "), lines[0])
                self.assertIn(words, lines[0])

    def test_starts_as_the_only_client_of_a_server(self):
        """A server started for the game alone resets when its last client leaves; the game
        must never leave it before its window is open. The screen is read from the
        server's file, so that no other client keeps the server alive meanwhile."""
        for start in range(12):
            with self.subTest(start=start):
                fbdir = tempfile.mkdtemp(prefix="tesmar-fb-")
                self.addCleanup(shutil.rmtree, fbdir, True)
                server = harness.XServer(resets=True, fbdir=fbdir)
                self.addCleanup(server.close)
                game = subprocess.Popen([harness.BINARY], env=server.env(ALSOFT_DRIVERS="null"),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
                self.addCleanup(game.kill)
                deadline = time.monotonic() + 60
                while (game.poll() is None and time.monotonic() < deadline
                       and harness.Framebuffer(server).share_drawn() < 0.05):
                    time.sleep(0.05)
                if game.poll() is not None:
                    self.fail("the game ended at start-up:\n" + game.stderr.read())
                self.assertGreater(harness.Framebuffer(server).share_drawn(), 0.05,
                                   "no window drawn")
                window = int(server.run("xdotool", "search", "--name",
                                        "^The Tesmar - Orvelle").split()[0])
                server.close_window(window)
                code = game.wait(timeout=30)
                self.assertEqual(code, 0, game.stderr.read())


if __name__ == "__main__":
    harness.main()
