"""Generators for the game's assets: pixel font, scenery, robot, machines, screens, icons and sound."""
