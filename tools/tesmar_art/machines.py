"""Machines the robot places, their air-drop menu icons and the menu selector.

Every machine image is MACHINE_H pixels tall and stands on its bottom row: the
game puts its top-left 217 px above the ground line. Art may leave headroom.
"""

import random

from PIL import Image, ImageDraw

from . import draw as D
from .pixelfont import render_text

MACHINE_H = 217
BOTTOM = MACHINE_H - 1  # last row, on the ground line

WHITE = (226, 230, 236)
WHITE_L = (250, 252, 255)
WHITE_D = (150, 158, 174)
GREY = (118, 124, 138)
GREY_L = (160, 166, 180)
GREY_D = (74, 78, 92)
DARK = (52, 54, 66)
CONCRETE = (168, 160, 150)
CONCRETE_L = (196, 190, 180)
CONCRETE_D = (122, 114, 108)
YELLOW = (250, 204, 40)
ORANGE = (242, 128, 36)
ORANGE_L = (255, 186, 84)
ORANGE_D = (184, 82, 26)
RED = (226, 52, 44)
CYAN = (64, 200, 226)
CYAN_L = (180, 244, 252)
CYAN_D = (30, 120, 160)
BLUE = (48, 96, 200)
BLUE_L = (120, 170, 250)
BLUE_D = (26, 50, 120)
GREEN = (86, 190, 64)
GREEN_L = (170, 240, 110)
GREEN_D = (36, 110, 40)
TOXIC = (160, 240, 40)
TOXIC_D = (70, 140, 20)
SOIL = (110, 74, 52)
OUT = D.OUTLINE


def _canvas(w):
    return D.layer(w, MACHINE_H), (w, MACHINE_H)


def _base(img, s, x0, x1, h=12):
    """Concrete footing on the ground line."""
    D.stack(img, D.part(s, [("rect", (x0, MACHINE_H - h, x1, MACHINE_H))], CONCRETE, CONCRETE_L, CONCRETE_D))


def _hazard(d, x0, y0, x1, y1, step=8):
    d.rectangle((x0, y0, x1 - 1, y1 - 1), fill=YELLOW + (255,))
    for x in range(x0 - (y1 - y0), x1, step):
        d.polygon([(x, y1 - 1), (x + step // 2, y1 - 1), (x + step // 2 + (y1 - y0), y0), (x + (y1 - y0), y0)], fill=OUT)
    # keep the stripes inside the box
    return (x0, y0, x1, y1)


def _clip_box(img, box, src):
    """Paste only the part of src inside box."""
    region = src.crop(box)
    img.paste(region, box[:2])


def _finish(img):
    D.outline(img, OUT, 2)
    return img


# ---------------------------------------------------------------- tower

def tower():
    img, s = _canvas(96)
    cx = 48
    # lattice mast: two legs and cross braces
    legs = [("line", [(18, 206), (42, 30)], 4), ("line", [(78, 206), (54, 30)], 4)]
    braces = []
    ys = list(range(40, 206, 24))
    for y0, y1 in zip(ys, ys[1:]):
        def xl(y):
            return 18 + (42 - 18) * (206 - y) / 176.0

        def xr(y):
            return 78 - (78 - 54) * (206 - y) / 176.0

        braces.append(("line", [(xl(y0), y0), (xr(y1), y1)], 2))
        braces.append(("line", [(xr(y0), y0), (xl(y1), y1)], 2))
        braces.append(("line", [(xl(y1), y1), (xr(y1), y1)], 2))
    D.stack(img, D.part(s, braces, GREY_L, None, GREY_D, rim=1))
    D.stack(img, D.part(s, legs, RED, (255, 120, 100), (150, 30, 30), rim=1))
    # white bands on the legs
    d = ImageDraw.Draw(img)
    # top mast and beacon
    D.stack(img, D.part(s, [("rect", (44, 10, 52, 34))], GREY, GREY_L, GREY_D, rim=1))
    # antenna panels around the mast
    for box in ((28, 36, 40, 74), (56, 36, 68, 74), (42, 44, 54, 80)):
        D.stack(img, D.part(s, [("rect", box)], WHITE, WHITE_L, WHITE_D, rim=2))
    # dish pointing forward
    D.stack(img, D.part(s, [("ellipse", (58, 92, 76, 124))], WHITE, WHITE_L, WHITE_D, rim=2))
    D.stack(img, D.part(s, [("rect", (50, 104, 60, 110))], GREY, GREY_L, GREY_D, rim=1))
    # equipment cabinet and footing
    D.stack(img, D.part(s, [("rect", (6, 172, 30, 206))], WHITE, WHITE_L, WHITE_D))
    _base(img, s, 2, 94)
    _finish(img)
    d = ImageDraw.Draw(img)
    d.rectangle((44, 2, 52, 9), fill=OUT)
    d.rectangle((46, 3, 50, 8), fill=RED + (255,))
    d.rectangle((47, 4, 48, 5), fill=(255, 190, 180, 255))
    d.line((72, 108, 84, 104), fill=GREY_D + (255,), width=2)
    d.rectangle((83, 102, 86, 106), fill=RED + (255,))
    # signal arcs
    for r in (7, 12):
        d.arc((48 - r, 6 - r, 48 + r, 6 + r), 200, 340, fill=CYAN + (255,), width=2)
    for y in (180, 186, 192):
        d.line((10, y, 26, y), fill=WHITE_D + (255,))
    d.rectangle((10, 196, 14, 200), fill=GREEN_L + (255,))
    return img


# ---------------------------------------------------------------- oxygenator

def oxygenator():
    img, s = _canvas(120)
    # pipe to the side compressor
    D.stack(img, D.part(s, [("rect", (76, 150, 100, 158))], GREY, GREY_L, GREY_D, rim=2))
    D.stack(img, D.part(s, [("rect", (88, 160, 116, 206))], WHITE, WHITE_L, WHITE_D))
    # main tank
    D.stack(img, D.part(s, [("rect", (18, 78, 82, 206)), ("ellipse", (18, 62, 82, 94))], WHITE, WHITE_L, WHITE_D, rim=3))
    D.stack(img, D.part(s, [("rect", (18, 110, 82, 120)), ("rect", (18, 176, 82, 186))], CYAN, CYAN_L, CYAN_D, rim=2))
    # fan housing on top
    D.stack(img, D.part(s, [("rect", (24, 48, 76, 66))], GREY, GREY_L, GREY_D, rim=2))
    _base(img, s, 8, 118)
    _finish(img)
    d = ImageDraw.Draw(img)
    for x in range(28, 74, 8):  # fan grille
        d.line((x, 51, x + 4, 63), fill=DARK + (255,), width=2)
    label = render_text("O2", scale=3, color=CYAN_D + (255,))
    img.alpha_composite(label, (50 - label.width // 2, 132))
    # gauge and light on the compressor
    d.ellipse((94, 168, 110, 184), fill=OUT)
    d.ellipse((97, 171, 107, 181), fill=WHITE_L + (255,))
    d.line((102, 176, 106, 172), fill=RED + (255,), width=2)
    d.rectangle((96, 192, 108, 198), fill=CYAN + (255,))
    # fresh-air bubbles rising from the fan
    for (x, y, r) in ((40, 34, 6), (60, 24, 5), (48, 12, 4), (70, 38, 3), (30, 18, 3)):
        d.ellipse((x - r - 1, y - r - 1, x + r + 1, y + r + 1), fill=CYAN_D + (255,))
        d.ellipse((x - r, y - r, x + r, y + r), fill=CYAN_L + (255,))
        d.point((x - r // 2, y - r // 2), fill=(255, 255, 255, 255))
    return img


# ---------------------------------------------------------------- solar panel

def solar():
    img, s = _canvas(150)
    # post and battery
    D.stack(img, D.part(s, [("rect", (70, 96, 80, 180))], GREY, GREY_L, GREY_D, rim=2))
    D.stack(img, D.part(s, [("rect", (36, 170, 114, 206))], WHITE, WHITE_L, WHITE_D))
    # tilted panel, seen from the front
    panel = [(6, 70), (144, 44), (144, 102), (12, 124)]
    D.stack(img, D.part(s, [("poly", panel)], BLUE, BLUE_L, BLUE_D, rim=3))
    _base(img, s, 26, 124)
    _finish(img)
    d = ImageDraw.Draw(img)

    def on_panel(u, v):
        (ax, ay), (bx, by), (cx, cy), (dx, dy) = panel
        top = (ax + (bx - ax) * u, ay + (by - ay) * u)
        bot = (dx + (cx - dx) * u, dy + (cy - dy) * u)
        return (top[0] + (bot[0] - top[0]) * v, top[1] + (bot[1] - top[1]) * v)

    for k in range(1, 6):  # cell grid
        d.line([on_panel(k / 6.0, 0.04), on_panel(k / 6.0, 0.96)], fill=BLUE_D + (255,), width=2)
    for k in range(1, 3):
        d.line([on_panel(0.02, k / 3.0), on_panel(0.98, k / 3.0)], fill=BLUE_D + (255,), width=2)
    # glints
    for u in (0.12, 0.46, 0.79):
        d.line([on_panel(u, 0.12), on_panel(u + 0.06, 0.12)], fill=(220, 240, 255, 255), width=2)
    # lightning bolt on the battery
    d.polygon([(78, 176), (66, 190), (74, 190), (70, 202), (84, 186), (76, 186), (82, 176)], fill=YELLOW + (255,), outline=OUT)
    d.rectangle((96, 180, 108, 184), fill=GREEN_L + (255,))
    d.rectangle((96, 188, 108, 192), fill=GREEN_L + (255,))
    d.rectangle((96, 196, 108, 200), fill=GREY_L + (255,))
    return img


# ---------------------------------------------------------------- vaporizer

def vaporizer():
    img, s = _canvas(110)
    # cooling tower: wide foot, narrow waist, flared lip
    tower = [(12, 206), (22, 150), (30, 118), (28, 92), (24, 78), (86, 78), (82, 92), (80, 118), (88, 150), (98, 206)]
    D.stack(img, D.part(s, [("poly", tower)], WHITE, WHITE_L, WHITE_D, rim=3))
    D.stack(img, D.part(s, [("poly", [(20, 160), (90, 160), (92, 172), (18, 172)])], BLUE, BLUE_L, BLUE_D, rim=2))
    # water tank at the side
    D.stack(img, D.part(s, [("rect", (84, 176, 108, 206))], CYAN, CYAN_L, CYAN_D))
    _base(img, s, 4, 110)
    _finish(img)
    d = ImageDraw.Draw(img)
    d.rectangle((26, 78, 84, 82), fill=DARK + (255,))
    # water drop sign
    d.polygon([(55, 124), (47, 138), (55, 146), (63, 138)], fill=BLUE + (255,), outline=OUT)
    d.ellipse((47, 132, 63, 147), fill=BLUE + (255,), outline=OUT)
    d.rectangle((48, 134, 62, 142), fill=BLUE + (255,))
    d.point((51, 138), fill=BLUE_L + (255,))
    d.rectangle((50, 136, 51, 139), fill=BLUE_L + (255,))
    # steam plume: stacked puffs, kept below row 47 so that a vaporizer scrolled under
    # the stat labels (white, screen y 7..91 with the machine's top at y 45) leaves them readable
    puffs = ((56, 68, 14), (42, 62, 10), (66, 60, 11), (52, 56, 7))
    for (x, y, r) in puffs:
        d.ellipse((x - r - 2, y - r - 2, x + r + 2, y + r + 2), fill=(180, 196, 214, 255))
    for (x, y, r) in puffs:
        d.ellipse((x - r, y - r, x + r, y + r), fill=(238, 244, 250, 255))
        d.ellipse((x - r + 3, y - r + 2, x - r + 8, y - r + 6), fill=(255, 255, 255, 255))
    d.line((90, 186, 104, 186), fill=CYAN_D + (255,), width=2)
    return img


# ---------------------------------------------------------------- trash compactor

def compactor():
    img, s = _canvas(130)
    # chimney with a little smoke
    D.stack(img, D.part(s, [("rect", (22, 64, 34, 112))], GREY, GREY_L, GREY_D, rim=2))
    # hopper funnel
    D.stack(img, D.part(s, [("poly", [(40, 84), (104, 84), (92, 112), (52, 112)])], GREY, GREY_L, GREY_D, rim=3))
    # press body
    D.stack(img, D.part(s, [("rect", (10, 110, 104, 206))], ORANGE, ORANGE_L, ORANGE_D, rim=3))
    D.stack(img, D.part(s, [("rect", (18, 124, 62, 160))], WHITE, WHITE_L, WHITE_D))
    # piston and output chute with a crushed cube
    D.stack(img, D.part(s, [("rect", (104, 168, 120, 176))], GREY_L, WHITE, GREY_D, rim=2))
    D.stack(img, D.part(s, [("rect", (104, 180, 128, 206))], (150, 134, 110), (184, 168, 140), (110, 96, 80)))
    _base(img, s, 4, 128)
    _finish(img)
    d = ImageDraw.Draw(img)
    _hazard(d, 12, 190, 103, 200, 8)
    for x in range(22, 60, 8):  # window into the press
        d.line((x, 128, x, 156), fill=GREY_D + (255,))
    d.rectangle((70, 124, 96, 140), fill=DARK + (255,))
    d.rectangle((74, 128, 80, 134), fill=(110, 255, 140, 255))
    d.rectangle((84, 128, 90, 134), fill=RED + (255,))
    d.polygon([(66, 170), (98, 170), (82, 184)], fill=WHITE_L + (255,), outline=OUT)
    d.line((108, 184, 124, 202), fill=(110, 96, 80, 255))
    d.line((124, 184, 108, 202), fill=(110, 96, 80, 255))
    for (x, y, r) in ((28, 54, 6), (34, 40, 5), (28, 28, 4)):
        d.ellipse((x - r, y - r, x + r, y + r), fill=(176, 172, 168, 255))
    # trash bits in the hopper
    for (x, y, c) in ((56, 80, (130, 110, 90)), (68, 78, (90, 120, 150)), (80, 80, (160, 60, 50)), (88, 79, (120, 120, 120))):
        d.rectangle((x, y, x + 8, y + 5), fill=c + (255,), outline=OUT)
    return img


# ---------------------------------------------------------------- toxic waste disposal

def toxic():
    img, s = _canvas(130)
    # support frame
    D.stack(img, D.part(s, [("rect", (18, 150, 26, 206)), ("rect", (86, 150, 94, 206))], GREY, GREY_L, GREY_D, rim=2))
    # glowing vat (capsule)
    vat = [("rect", (12, 86, 100, 156)), ("ellipse", (12, 64, 100, 108))]
    D.stack(img, D.part(s, vat, GREY_L, WHITE, GREY_D, rim=3))
    D.stack(img, D.part(s, [("rect", (24, 96, 88, 144))], TOXIC, (220, 255, 140), TOXIC_D, rim=3))
    # intake with a barrel waiting
    D.stack(img, D.part(s, [("rect", (98, 160, 126, 206))], (60, 130, 60), (100, 170, 90), (30, 80, 40)))
    # pipe from the intake to the vat
    D.stack(img, D.part(s, [("rect", (100, 120, 110, 160))], GREY, GREY_L, GREY_D, rim=2))
    # base plate
    D.stack(img, D.part(s, [("rect", (4, 196, 126, MACHINE_H))], GREY, GREY_L, GREY_D))
    _finish(img)
    d = ImageDraw.Draw(img)
    _hazard(d, 6, 198, 125, 206, 8)
    # bubbles in the vat
    for (x, y, r) in ((40, 120, 5), (62, 106, 4), (72, 128, 6), (50, 136, 3)):
        d.ellipse((x - r, y - r, x + r, y + r), fill=(220, 255, 140, 255))
    # warning diamond on the vat
    d.polygon([(56, 72), (68, 84), (56, 96), (44, 84)], fill=YELLOW + (255,), outline=OUT)
    d.rectangle((55, 78, 57, 87), fill=OUT)
    d.rectangle((55, 90, 57, 91), fill=OUT)
    # bands on the barrel
    for y in (170, 186):
        d.line((100, y, 124, y), fill=(30, 80, 40, 255), width=2)
    d.rectangle((108, 174, 116, 182), fill=TOXIC + (255,))
    # vent on top
    d.rectangle((50, 56, 62, 64), fill=OUT)
    d.rectangle((52, 54, 60, 60), fill=GREY + (255,))
    return img


# ---------------------------------------------------------------- planter

def planter():
    img, s = _canvas(140)
    # water tank at the back
    D.stack(img, D.part(s, [("rect", (104, 130, 134, 206))], CYAN, CYAN_L, CYAN_D))
    # glass dome
    D.stack(img, D.part(s, [("ellipse", (8, 84, 112, 196))], (170, 226, 230), (236, 252, 252), (110, 180, 196), rim=3))
    # planter box with soil
    D.stack(img, D.part(s, [("rect", (4, 160, 116, 206))], WHITE, WHITE_L, WHITE_D, rim=3))
    D.stack(img, D.part(s, [("rect", (10, 160, 110, 170))], SOIL, (150, 104, 74), (80, 52, 38), rim=2))
    _base(img, s, 2, 138)
    _finish(img)
    d = ImageDraw.Draw(img)
    # sprouts and a small tree in the dome
    rng = random.Random(5)
    for x in range(18, 106, 12):
        h = rng.randrange(10, 22)
        d.line((x, 160, x, 160 - h), fill=GREEN_D + (255,), width=2)
        d.ellipse((x - 6, 160 - h - 4, x, 160 - h + 2), fill=GREEN + (255,))
        d.ellipse((x, 160 - h - 6, x + 6, 160 - h), fill=GREEN_L + (255,))
    d.rectangle((56, 120, 60, 160), fill=(110, 74, 52, 255))
    d.ellipse((40, 100, 76, 130), fill=GREEN_D + (255,))
    d.ellipse((44, 102, 72, 124), fill=GREEN + (255,))
    d.ellipse((48, 104, 60, 114), fill=GREEN_L + (255,))
    # glass glare
    d.arc((16, 92, 104, 190), 200, 250, fill=(255, 255, 255, 255), width=3)
    # leaf badge on the box
    d.ellipse((52, 178, 68, 196), fill=GREEN + (255,), outline=OUT)
    d.line((54, 194, 66, 180), fill=GREEN_D + (255,), width=2)
    # sprinkler pipe
    d.line((118, 130, 118, 112, 90, 112), fill=GREY_D + (255,), width=3)
    for (x, y) in ((86, 118), (80, 124), (92, 124)):
        d.rectangle((x, y, x + 1, y + 2), fill=CYAN + (255,))
    return img


MACHINES = [
    ("tower-5g", tower),
    ("mach-oxygen", oxygenator),
    ("mach-planter", planter),
    ("mach-solar", solar),
    ("mach-toxic", toxic),
    ("mach-incinerator", compactor),
    ("mach-vapor", vaporizer),
]

# icon file -> (machine drawing, tile colours: base, light, dark)
ICON_TILES = {
    "oxygen": (oxygenator, (40, 132, 170), (90, 186, 214), (22, 80, 112)),
    "solar": (solar, (206, 92, 70), (244, 150, 110), (140, 52, 44)),
    "vapor": (vaporizer, (48, 92, 186), (100, 150, 230), (26, 52, 118)),
    "compactor": (compactor, (84, 100, 128), (136, 154, 182), (46, 56, 80)),
    "toxic": (toxic, (86, 120, 40), (140, 180, 70), (46, 70, 20)),
    "planter": (planter, (60, 150, 70), (120, 204, 110), (30, 92, 40)),
}
ICONS = [
    ("oxygenizer-icon", "oxygen"),
    ("solar-panel-icon", "solar"),
    ("vaporizer-icon", "vapor"),
    ("trashincinerator-icon", "compactor"),
    ("toxic-waste-icon", "toxic"),
    ("planter-icon", "planter"),
]
ICON_SIZE = 256


def icon(kind):
    """A 256x256 opaque rounded tile with the machine drawn large on it."""
    fn, base, light, dark = ICON_TILES[kind]
    n = ICON_SIZE
    img = D.layer(n, n)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, n - 1, n - 1), radius=28, fill=OUT)
    d.rounded_rectangle((6, 6, n - 7, n - 7), radius=23, fill=dark + (255,))
    d.rounded_rectangle((6, 6, n - 7, n - 14), radius=23, fill=base + (255,))
    # stepped glow behind the machine
    for r, f in ((100, 0.35), (74, 0.7)):
        d.ellipse((n // 2 - r, n // 2 - r - 6, n // 2 + r, n // 2 + r - 6), fill=D.lerp(base, light, f) + (255,))
    # ground strip
    d.rectangle((6, 196, n - 7, 206), fill=dark + (255,))
    m = fn()
    m = m.crop(D.content_bbox(m))
    f = min(212.0 / m.width, 190.0 / m.height)
    m = D.scale_nearest(m, f)
    img.alpha_composite(m, ((n - m.width) // 2, 200 - m.height))
    return img


def selector():
    """The menu cursor: a thick dark/yellow frame, 115x115, transparent inside."""
    n = 115
    img = D.layer(n, n)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, n - 1, n - 1), outline=OUT, width=6)
    d.rectangle((1, 1, n - 2, n - 2), outline=(255, 196, 30, 255), width=4)
    d.rectangle((2, 2, n - 3, n - 3), outline=(255, 232, 110, 255), width=1)
    # heavier corners
    for (x, y) in ((0, 0), (n - 20, 0), (0, n - 20), (n - 20, n - 20)):
        d.rectangle((x, y, x + 19, y + 19), outline=OUT, width=2)
    for (x0, y0, x1, y1) in ((0, 0, 19, 8), (0, 0, 8, 19), (n - 20, 0, n - 1, 8), (n - 9, 0, n - 1, 19),
                             (0, n - 9, 19, n - 1), (0, n - 20, 8, n - 1), (n - 20, n - 9, n - 1, n - 1), (n - 9, n - 20, n - 1, n - 1)):
        d.rectangle((x0, y0, x1, y1), fill=OUT)
        d.rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), fill=(255, 196, 30, 255))
    return img
