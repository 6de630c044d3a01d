"""Driving in a real window with held keys: the planet scrolls under the robot, which
faces the way it drives.

The game runs in a scratch folder whose only images are two test patterns, so that what
moved can be measured whatever the real art looks like: a ground band whose every column
has its own colour (red = column % 256, green = column // 256), and a robot body whose
left half is blue and right half yellow. The screenshots are kept for a look.
"""

import collections
import os
import tempfile

import asset_files
import harness

LANDSCAPE_WIDTH = 3200
GROUND_TOP = 290   # rows above are see-through
GROUND_ROW = 320   # a window row inside the ground band
LANDSCAPE_START = 2550  # the landscape starts at x = -2550
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
# The body's origin stands at (326, 179) facing either way; look 48 px to each side.
BODY_LEFT = (278, 179)
BODY_RIGHT = (374, 179)


def write_patterns(folder):
    images = os.path.join(folder, "assets", "images")
    ground = b"".join(bytes((x % 256, x // 256, 200, 255)) for x in range(LANDSCAPE_WIDTH))
    sky = bytes(4 * LANDSCAPE_WIDTH)
    asset_files.write_png(os.path.join(images, "landscape-prelim.png"), LANDSCAPE_WIDTH, 337,
                          lambda y: ground if y >= GROUND_TOP else sky)
    body = bytes(BLUE + (255,)) * 128 + bytes(YELLOW + (255,)) * 128
    asset_files.write_png(os.path.join(images, "robot-body.png"), 256, 256, lambda y: body)


def scroll_distance(shot):
    """How far the landscape has scrolled from the start, read off the ground band."""
    columns = collections.Counter()
    for x in range(0, shot.width, 10):
        red, green, _ = shot.pixel(x, GROUND_ROW)
        columns[red + 256 * green - x] += 1
    column_at_left_edge, _ = columns.most_common(1)[0]
    return column_at_left_edge - LANDSCAPE_START


class DrivingTest(harness.WindowTest):

    def expect_facing(self, shot, right):
        left_half, right_half = (BLUE, YELLOW) if right else (YELLOW, BLUE)
        self.assertEqual(shot.pixel(*BODY_LEFT), left_half)
        self.assertEqual(shot.pixel(*BODY_RIGHT), right_half)

    def test_held_keys_scroll_and_turn_the_robot(self):
        scratch = tempfile.TemporaryDirectory(prefix="tesmar-driving-")
        self.addCleanup(scratch.cleanup)
        write_patterns(scratch.name)
        shots = harness.shots_folder()
        game = self.start_game(cwd=scratch.name)
        game.tap("space")
        game.tap("space")

        before = game.wait_for_picture(
            os.path.join(shots, "driving-before.png"),
            lambda shot: harness.shows_stat_bars(shot) and shot.pixel(*BODY_LEFT) == BLUE)
        self.assertEqual(scroll_distance(before), 0)
        self.expect_facing(before, right=True)

        # Each drive is held for a set time; the picture is the game's once it has drawn
        # the frames after the key went up.
        self.server.hold("Right", 1.5)
        game.wait_for_frames()
        right = game.screenshot(os.path.join(shots, "driving-right.png"))
        driven_right = scroll_distance(right)
        self.assertGreater(driven_right, 0, "holding Right scrolls the planet")
        self.expect_facing(right, right=True)

        self.server.hold("Left", 0.5)
        game.wait_for_frames()
        left = game.screenshot(os.path.join(shots, "driving-left.png"))
        self.assertLess(scroll_distance(left), driven_right, "holding Left scrolls back")
        self.assertGreaterEqual(scroll_distance(left), 0)
        self.expect_facing(left, right=False)

        self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()
