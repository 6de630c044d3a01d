"""Setting the tower down in a real window.

The robot starts out holding the tower. Space sets it down where the robot stands, and
from then on it keeps its place on the landscape: driving scrolls it with the ground.
While the robot stands idle beside it, the message line calls for the mothership.

The game runs on marker art (marker_art.py), so the tower, the held package and the
landscape's marks can be found on the screenshots to the pixel; the screenshots are kept
in $TESMAR_SHOTS (or a temporary folder, printed at the end).
"""

import os
import shutil
import tempfile

import harness
import marker_art as art


class TowerTest(harness.WindowTest):

    def test_tower_stands_where_the_robot_was_and_scrolls_with_the_landscape(self):
        scratch = tempfile.mkdtemp(prefix="tesmar-tower-")
        self.addCleanup(shutil.rmtree, scratch, True)
        art.build(scratch, os.getcwd())
        game = self.start_game(scratch)
        shots = harness.shots_folder()

        def shot(name, shows):
            """The window once it shows what shows(picture) looks for."""
            return game.wait_for_picture(os.path.join(shots, "tower-%s.png" % name), shows)

        # Title, intro, and the robot holding the tower (drawn as the package it carries).
        game.tap("space")
        game.tap("space")
        carrying = shot("1-carrying", lambda picture: art.find(picture, art.PACKAGE))
        self.assertIsNone(art.find(carrying, art.TOWER), "no tower stands yet")
        self.assertEqual(art.box(carrying, art.PACKAGE)[:2], (370, 169), "the held package")
        robot = art.box(carrying, art.ROBOT_BODY)
        self.assertIsNotNone(robot)
        drop_prompt = art.message_extent(carrying)
        self.assertIsNotNone(drop_prompt, "Press \"Space\" to drop Package")

        # Space: the tower stands at the robot's anchor (200, 60), 15 px higher up.
        game.tap("space")
        placed = shot("2-placed", lambda picture: art.find(picture, art.TOWER))
        width, height = art.TOWER_SIZE
        self.assertEqual(art.box(placed, art.TOWER), (200, 45, 200 + width - 1, 45 + height - 1))
        self.assertEqual(art.box(placed, art.ROBOT_BODY), robot, "the robot did not move")
        self.assertIsNone(art.find(placed, art.PACKAGE), "nothing is held any more")
        call_prompt = art.message_extent(placed)
        self.assertIsNotNone(call_prompt, "Press \"X\" to Call the Mothership")
        self.assertNotEqual(call_prompt, drop_prompt, "a different message")
        marks_before = art.mark_positions(placed)

        # Driving right, until the tower has moved: the prompt goes while the robot
        # drives ...
        def moved(picture):
            tower = art.box(picture, art.TOWER)
            return tower and tower[0] < 198

        self.server.key_down("Right")
        try:
            driving = shot("3-driving", moved)
        finally:
            self.server.key_up("Right")
        self.assertTrue(moved(driving), "the landscape scrolled")
        self.assertIsNone(art.message_extent(driving), "no prompt while driving")

        # ... and the tower has moved left with the landscape, by the same distance.
        stopped = shot("4-stopped", art.message_extent)
        tower = art.box(stopped, art.TOWER)
        shift = 200 - tower[0]
        self.assertGreater(shift, 0, "the landscape scrolled")
        self.assertEqual(tower, (200 - shift, 45, 200 - shift + width - 1, 45 + height - 1))
        marks_after = art.mark_positions(stopped)
        common = sorted(set(marks_before) & set(marks_after))
        self.assertGreater(len(common), 5)
        for mark in common:
            self.assertEqual(marks_after[mark], marks_before[mark] - shift, "mark %d" % mark)
        self.assertEqual(art.box(stopped, art.ROBOT_BODY), robot, "the robot stays on screen")
        self.assertEqual(art.message_extent(stopped), call_prompt, "idle again: the prompt")

        # Arms out is not idle: no prompt; arms in again: the prompt is back.
        game.tap("space")
        self.assertIsNone(art.message_extent(
            shot("5-arms-out", lambda picture: not art.message_extent(picture))))
        game.tap("space")
        self.assertEqual(art.message_extent(shot("6-arms-in", art.message_extent)), call_prompt)

        print("tower moved %d px with the landscape; screenshots in %s" % (shift, shots))
        self.assertClosesWithExitCode0(game)


if __name__ == "__main__":
    harness.main()
