"""One air drop in a real window, with real keys and a real sound device.

X opens the menu, Enter orders an Oxygenator, the package falls in the zoomed-out
view and lands; the robot drives to it and picks it up with the pick-up sound; Space
sets the machine down, and from then on the oxygen bar grows once a second.

The game runs on marker art (marker_art.py) so every step can be found on the
screenshots, which are kept in $TESMAR_SHOTS (or a temporary folder, printed at the
end). Its sound goes through OpenAL Soft's wave writer into a WAV file, and the tune is
missing, so the recording is silent but for the sound effect.

Driving is slow in real time: the landscape moves 0.025 px per frame, and the first
package of a run always lands 583 px into the landscape (std::rand is never seeded, and
glibc's first rand() % 500 is 383), so the robot drives about 290 px, some 11600 frames.
"""

import os
import shutil
import tempfile
import time

import harness
import marker_art as art

RED = (255, 0, 0)
WHITE = (255, 255, 255)
DRIVE_TIMEOUT = 150  # s of holding Right before giving up on reaching the package


class RecordingGame(harness.Game):
    """The game with OpenAL Soft's wave writer for a sound device."""

    def __init__(self, server, cwd, recording):
        conf = os.path.join(cwd, "alsoft.conf")
        with open(conf, "w") as out:
            out.write("[general]\ndrivers=wave\n[wave]\nfile=%s\n" % recording)
        # ALSOFT_DRIVERS would override the config's device.
        super().__init__(server, cwd, ALSOFT_CONF=conf, ALSOFT_DRIVERS=None)


def dimmed(colour):
    """A locked icon on the white panel: half its colour, 86 of 255 opaque."""
    alpha = 86 / 255
    return tuple(round(c * 128 / 255 * alpha + 255 * (1 - alpha)) for c in colour)


def near(a, b, tolerance=3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class AirDropTest(harness.WindowTest):

    def test_order_fetch_and_place_a_machine(self):
        scratch = tempfile.mkdtemp(prefix="tesmar-airdrop-")
        self.addCleanup(shutil.rmtree, scratch, True)
        art.build(scratch, os.getcwd())
        recording = harness.Recording(os.path.join(scratch, "sound.wav"))
        game = RecordingGame(self.server, scratch, recording.path)
        self.addCleanup(game.stop)
        shots = harness.shots_folder()

        def shot(name, shows=None, timeout=15):
            """The window once it shows what shows(picture) looks for; now without it."""
            path = os.path.join(shots, "airdrop-%s.png" % name)
            return game.wait_for_picture(path, shows, timeout) if shows else \
                game.screenshot(path)

        # Title, intro, and the tower set down: now the mothership can be called.
        for _ in range(3):
            game.tap("space")
        standing = shot("1-tower", lambda picture: art.find(picture, art.TOWER))
        self.assertEqual(art.box(standing, art.TOWER)[:2], (200, 45))

        # X: the white panel at (100, 70), 400 by 250, six icons, the selector on slot 0.
        game.tap("x")
        menu = shot("2-menu", lambda picture: art.find(picture, art.SELECTOR))
        for x, y in ((100, 70), (105, 75), (499, 319), (300, 310)):
            self.assertEqual(menu.pixel(x, y), WHITE, "panel at (%d, %d)" % (x, y))
        for x, y in ((99, 75), (500, 200), (300, 320), (300, 69)):
            self.assertNotEqual(menu.pixel(x, y), WHITE, "outside the panel (%d, %d)" % (x, y))
        slots = [(125, 80), (245, 80), (365, 80), (125, 200), (245, 200), (365, 200)]
        for slot, ((x, y), colour) in enumerate(zip(slots, art.ICONS)):
            # Only the Oxygenator can be ordered at first; the others are dimmed.
            expected = colour if slot == 0 else dimmed(colour)
            self.assertTrue(near(menu.pixel(x + 21, y + 21), expected),
                            "icon of slot %d: %s, not %s" % (slot, menu.pixel(x + 21, y + 21),
                                                             expected))
            self.assertEqual(menu.pixel(x + 44, y + 21), WHITE, "icon of slot %d ends" % slot)
        left, top, right, bottom = art.box(menu, art.SELECTOR)
        self.assertIn(left, (122, 123))
        self.assertIn(top, (77, 78))
        self.assertLessEqual(right - left, art.SELECTOR_SIZE)
        self.assertIsNone(art.find(menu, art.TOWER), "the menu hides the planet's things")

        # Enter: the zoomed-out descent, with the mothership at (0, -2300), three times
        # its size, in a 6000 by 3000 view centred on (1275, -1168.5).
        game.tap("Return")
        descent = shot("3-descent", lambda picture: art.find(picture, art.MOTHERSHIP))
        left, top, right, bottom = art.box(descent, art.MOTHERSHIP)
        self.assertTrue(near((left, top, right, bottom), (173, 42, 202, 58), 1),
                        "mothership at %s" % ((left, top, right, bottom),))
        self.assertNotEqual(descent.pixel(105, 75), WHITE, "the menu is gone")

        # The package lands after 167 steps of 0.03 s, some 5 s, on the landscape.
        def landed(picture):
            if art.find(picture, art.MOTHERSHIP):
                return False  # still the descent view, where the package falls past y 190
            return art.find(picture, art.PACKAGE, rows=range(190, 206))

        landed_shot = shot("4-landed", landed, timeout=20)
        self.assertTrue(landed(landed_shot), "the package did not land")
        width, height = art.PACKAGE_SIZE
        self.assertEqual(art.box(landed_shot, art.PACKAGE),
                         (583, 190, 583 + width - 1, 190 + height - 1),
                         "the first landing of a run is 583 px into the landscape")
        self.assertIsNotNone(art.message_extent(landed_shot), "the air-drop label")
        self.assertIsNone(art.find(landed_shot, art.MOTHERSHIP))

        # Drive right until the package is drawn left of x = 300; it is not picked up
        # while the robot drives, only once it stops.
        def on_the_ground(picture):
            return art.find(picture, art.PACKAGE, rows=range(190, 206))

        started = time.monotonic()
        self.server.key_down("Right")
        try:
            driving = shot("5-driving", lambda picture: (on_the_ground(picture) or (0,))[0] < 290,
                           timeout=DRIVE_TIMEOUT)
            silent_until = recording.bytes()
        finally:
            self.server.key_up("Right")
        drive_seconds = time.monotonic() - started
        found = on_the_ground(driving)
        self.assertIsNotNone(found, "the package stays on the ground while driving")
        self.assertLess(found[0], 290, "still not within reach; the package is at x %d" % found[0])
        self.assertIsNone(art.find(driving, art.PACKAGE, rows=range(160, 190)),
                          "nothing held while driving past")

        def held(picture):
            found = art.box(picture, art.PACKAGE)
            return found and found[3] < 190

        picked = shot("6-picked", held)
        # In the arms, at (370, 169) but turned by the last swing of the drive; and no
        # longer on the ground.
        left, top, right, bottom = art.box(picked, art.PACKAGE)
        self.assertTrue(near((left, top), (370, 169), 4), "held at %s" % ((left, top),))
        self.assertLess(bottom, 190)
        self.assertIsNotNone(art.message_extent(picked), "Press \"Space\" to drop Package")

        # The pick-up sound went to the sound device: silence until the robot stopped,
        # then the tone, once the device has written it.
        self.assertGreater(silent_until, 0, "the recording is being written")
        self.assertLess(recording.loudest(0, silent_until), 0.001, "silent before the pick-up")
        loudest = harness.wait_until(
            lambda: recording.loudest(silent_until, recording.bytes()) > 0.05, 10)
        self.assertTrue(loudest, "the pick-up sound was played")

        # Space: the Oxygenator stands where the robot is.
        game.tap("space")
        placed = shot("7-placed", lambda picture: art.find(picture, art.OXYGENATOR))
        width, height = art.OXYGENATOR_SIZE
        self.assertEqual(art.box(placed, art.OXYGENATOR),
                         (200, 45, 200 + width - 1, 45 + height - 1))
        self.assertIsNone(art.find(placed, art.PACKAGE), "nothing held, nothing on the ground")

        # With the Oxygenator, oxygen grows by 0.01 a second: 0.9 px of the 90 px bar.
        widths = []
        started_watching = time.monotonic()
        while time.monotonic() - started_watching < 5.5:
            widths.append(shot("8-oxygen").run_length(100, 14, RED))
            time.sleep(0.3)
        self.assertEqual(widths, sorted(widths), "the bar only grows: %s" % widths)
        steps = [b - a for a, b in zip(widths, widths[1:])]
        self.assertLessEqual(max(steps), 1, "one tick at a time: %s" % widths)
        self.assertTrue(3 <= widths[-1] - widths[0] <= 7, "about 1 px a second: %s" % widths)

        frames = (583 - found[0]) / 0.025
        print("drove %.1f s to reach the package, about %.0f frames a second; oxygen bar %s px;"
              " screenshots in %s" % (drive_seconds, frames / drive_seconds, widths, shots))
        self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()
