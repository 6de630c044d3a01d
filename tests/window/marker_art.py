"""Plain marker art for real-window tests that look for things on screen.

Each image the tests look for is one flat colour that nothing else on screen has, so a
screenshot says exactly where it was drawn. Everything else stays missing (the game
draws nothing for a missing image), which keeps frames cheap: the game's frame rate sets
its driving speed, and the planet layers of the real art cost most of a frame under
Xvfb's software renderer. The interface font is the game's own, so the message line
reads as it does in play.
"""

import math
import os
import shutil
import struct

import asset_files

TOWER = (255, 0, 255)
PACKAGE = (255, 140, 0)
ROBOT_BODY = (150, 150, 160)
OXYGENATOR = (0, 220, 90)
MOTHERSHIP = (0, 200, 255)
SELECTOR = (128, 0, 255)
GROUND = (60, 60, 60)
# Icons by menu slot: Oxygenator, Solar Panel, Vaporizer, Trash Compactor, Toxic Waste
# Disposal, Planter.
ICONS = [(220, 40, 40), (40, 220, 40), (40, 40, 220), (220, 220, 40), (220, 40, 220),
         (40, 220, 220)]
ICON_FILES = ["oxygenizer-icon.png", "solar-panel-icon.png", "vaporizer-icon.png",
              "trashincinerator-icon.png", "toxic-waste-icon.png", "planter-icon.png"]

TOWER_SIZE = (30, 60)
PACKAGE_SIZE = (16, 16)
OXYGENATOR_SIZE = (24, 50)
ICON_SIZE = 100
SELECTOR_SIZE = 10

# The landscape is a strip 12 px high along the top of the window, with a numbered mark
# every 25 px: mark i is 2 px wide, coloured (250, 3 * i, 0), at landscape x 2550 + 25 i,
# so at window x 25 i before any driving.
STRIP_HEIGHT = 12
MARK_SPACING = 25
MARK_COUNT = 66


def mark_colour(index):
    return (250, 3 * index, 0)


def solid(path, size, colour):
    width, height = size
    asset_files.write_png(path, width, height, lambda y: bytes(colour + (255,)) * width)


def landscape(path):
    width = 2550 + MARK_SPACING * MARK_COUNT

    def row(y):
        pixels = bytearray(bytes(GROUND + (255,)) * width)
        for index in range(MARK_COUNT):
            x = 2550 + MARK_SPACING * index
            pixels[4 * x:4 * x + 8] = bytes(mark_colour(index) + (255,)) * 2
        return bytes(pixels)

    asset_files.write_png(path, width, STRIP_HEIGHT, row)


def tone(path, seconds=0.4, rate=22050, frequency=880):
    samples = b"".join(
        struct.pack("<h", int(12000 * math.sin(2 * math.pi * frequency * i / rate)))
        for i in range(int(seconds * rate)))
    asset_files.write(path, asset_files.wav(len(samples), samples, rate=rate))


def build(folder, repository):
    """Writes the marker art under folder/assets, with the font from the repository."""
    images = os.path.join(folder, "assets", "images")
    solid(os.path.join(images, "tower-5g.png"), TOWER_SIZE, TOWER)
    solid(os.path.join(images, "airdrop.png"), PACKAGE_SIZE, PACKAGE)
    solid(os.path.join(images, "robot-body.png"), (40, 40), ROBOT_BODY)
    solid(os.path.join(images, "mach-oxygen.png"), OXYGENATOR_SIZE, OXYGENATOR)
    solid(os.path.join(images, "mothership.png"), (100, 50), MOTHERSHIP)
    solid(os.path.join(images, "Selector-icon.png"), (SELECTOR_SIZE, SELECTOR_SIZE), SELECTOR)
    for name, colour in zip(ICON_FILES, ICONS):
        solid(os.path.join(images, name), (ICON_SIZE, ICON_SIZE), colour)
    landscape(os.path.join(images, "landscape-prelim.png"))
    tone(os.path.join(folder, "assets", "sound", "Powerup7.wav"))
    font = os.path.join(repository, "assets", "font", "Minecraft.ttf")
    os.makedirs(os.path.join(folder, "assets", "font"), exist_ok=True)
    shutil.copy(font, os.path.join(folder, "assets", "font", "Minecraft.ttf"))


def find(picture, colour, rows=None, columns=None):
    """(x, y) of the first pixel of exactly this colour, scanning rows top-down, within
    the given ranges of rows and columns."""
    rows = rows or range(picture.height)
    columns = columns or range(picture.width)
    found = picture.bounds(colour, (columns[0], rows[0], columns[-1], rows[-1]))
    if found is None:
        return None
    top = found[1]
    return picture.bounds(colour, (columns[0], top, columns[-1], top))[0], top


def box(picture, colour):
    """(left, top, right, bottom) of the pixels of exactly this colour, or None."""
    return picture.bounds(colour)


def message_extent(picture):
    """Left and right x of the white text in the message line, or None if it is empty."""
    xs = [x for y in range(15, 40) for x in range(240, picture.width)
          if picture.pixel(x, y) == (255, 255, 255)]
    return (min(xs), max(xs)) if xs else None


def mark_positions(picture, y=2):
    """Window x of every landscape mark in sight, by its number."""
    seen = {}
    for x in range(picture.width):
        red, green, blue = picture.pixel(x, y)
        if red == 250 and blue == 0 and green % 3 == 0 and green // 3 not in seen:
            seen[green // 3] = x
    return seen
