"""Start-up in a real window: title, size, the three first screens, and closing."""

import os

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

        names = self.server.window_names(game.window)
        self.assertEqual(names.get("WM_NAME"), harness.TITLE)
        self.assertEqual(names.get("_NET_WM_NAME"), harness.TITLE)
        self.assertEqual(game.geometry[2:], harness.WINDOW_SIZE)

        title = self.screen(game, os.path.join(shots, "startup-title.png"),
                            "assets/images/title-prelim.png")
        self.server.tap("space")
        intro = self.screen(game, os.path.join(shots, "startup-intro.png"),
                            "assets/images/intro-prelim.png")
        self.server.tap("space")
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
        for screen, presses in (("title", 0), ("intro", 1)):
            with self.subTest(screen=screen):
                game = self.start_game()
                for _ in range(presses):
                    self.server.tap("space")
                self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()
