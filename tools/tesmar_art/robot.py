"""The robot (body, cabin, treads, two arms in two poses) and the air-drop package.

The parts are drawn at scale 0.75 by the game, each about a fixed origin. To
make them meet, every shape here is laid out in SCREEN coordinates of the
robot facing right (anchor (200, 60)) and converted into each part's texture
coordinates with Part.tex().
"""

import math

from PIL import ImageDraw

from . import draw as D

SCALE = 0.75


class Part:
    """A robot part: texture size, texture origin and where that origin sits on screen."""

    def __init__(self, name, size, origin, screen):
        self.name = name
        self.size = size
        self.origin = origin
        self.screen = screen

    def tex(self, sx, sy):
        """Screen point (robot facing right) -> texture pixel of this part."""
        return (
            int(round(self.origin[0] + (sx - self.screen[0]) / SCALE)),
            int(round(self.origin[1] + (sy - self.screen[1]) / SCALE)),
        )

    def pts(self, *points):
        return [self.tex(x, y) for (x, y) in points]

    def box(self, x0, y0, x1, y1):
        a = self.tex(x0, y0)
        b = self.tex(x1, y1)
        return (a[0], a[1], b[0], b[1])

    def len(self, n):
        return int(round(n / SCALE))


# Origins and their screen positions (facing right) used by the game.
BODY = Part("robot-body", (256, 256), (128, 128), (326, 179))
CABIN = Part("robot-cabin", (212, 172), (106, 86), (306, 146))
TREAD = Part("robot-tread", (234, 232), (117, 230), (325, 262))
ARM_OUTER = Part("robot-arm-outer", (288, 208), (34, 89), (304, 142))
ARM_INNER = Part("robot-arm-inner", (288, 208), (34, 89), (309, 136))

# Held package on screen, facing right (the game's fixed spot).
HELD_BOX = (370, 169, 442, 241)
PACKAGE_SIZE = (72, 72)

HULL = (200, 210, 224)
HULL_LIGHT = (240, 244, 250)
HULL_DARK = (132, 146, 170)
PANEL = (150, 164, 188)
ORANGE = (242, 128, 36)
ORANGE_LIGHT = (255, 186, 84)
ORANGE_DARK = (184, 82, 26)
METAL = (84, 90, 106)
METAL_LIGHT = (124, 132, 150)
METAL_DARK = (52, 54, 66)
RUBBER = (46, 44, 52)
RUBBER_LIGHT = (84, 82, 92)
GLASS = (64, 196, 214)
GLASS_LIGHT = (196, 248, 250)
GLASS_DARK = (28, 112, 140)
OUT = D.OUTLINE
OUTLINE_W = 3


# ---------------------------------------------------------------- body

def body():
    P = BODY
    img = D.layer(*P.size)
    s = P.size
    # exhaust stacks and the antenna at the back, behind the hull
    D.stack(img, D.part(s, [("rect", P.box(266, 128, 274, 160)), ("rect", P.box(276, 134, 283, 160))], METAL, METAL_LIGHT, METAL_DARK))
    D.stack(img, D.part(s, [("rect", P.box(287, 96, 290, 160))], METAL, None, METAL_DARK, rim=1))
    chassis = [("poly", P.pts((262, 158), (370, 156), (392, 176), (394, 210), (260, 210), (256, 190)))]
    D.stack(img, D.part(s, chassis, HULL, HULL_LIGHT, HULL_DARK, rim=3))
    # side panel, vent, fender
    D.stack(img, D.part(s, [("rect", P.box(280, 168, 352, 198))], PANEL, HULL, HULL_DARK, rim=2))
    D.stack(img, D.part(s, [("rect", P.box(256, 202, 398, 214))], METAL, METAL_LIGHT, METAL_DARK, rim=2))
    # hazard bumper on the front
    D.stack(img, D.part(s, [("poly", P.pts((372, 186), (394, 186), (398, 204), (372, 204)))], ORANGE, ORANGE_LIGHT, ORANGE_DARK))
    D.outline(img, OUT, OUTLINE_W)
    d = ImageDraw.Draw(img)
    for k in range(4):  # black diagonal stripes on the bumper
        x = 374 + k * 7
        d.polygon(P.pts((x, 204), (x + 3, 204), (x + 7, 188), (x + 4, 188)), fill=OUT)
    for k in range(4):  # vent slots
        y = 172 + k * 6
        d.rectangle(P.box(338, y, 349, y + 2), fill=HULL_DARK + (255,))
    for (x, y) in ((284, 172), (284, 194), (333, 172), (333, 194)):  # rivets
        d.rectangle(P.box(x, y, x + 2, y + 2), fill=HULL_LIGHT + (255,))
    # emblem on the side panel: a small green planet with a ring (reads the same mirrored)
    d.ellipse(P.box(292, 175, 312, 195), fill=OUT)
    d.ellipse(P.box(294, 177, 310, 193), fill=(86, 190, 64, 255))
    d.ellipse(P.box(297, 179, 303, 184), fill=(170, 240, 110, 255))
    d.rectangle(P.box(288, 184, 316, 186), fill=ORANGE + (255,))
    for k in range(3):
        d.rectangle(P.box(318 + k * 5, 178, 321 + k * 5, 192), fill=HULL_DARK + (255,))
    # antenna tip light
    d.rectangle(P.box(285, 92, 292, 98), fill=(255, 70, 60, 255))
    d.rectangle(P.box(286, 93, 288, 95), fill=(255, 190, 170, 255))
    return img


# ---------------------------------------------------------------- cabin

def cabin():
    P = CABIN
    img = D.layer(*P.size)
    s = P.size
    shell = [("poly", P.pts((296, 112), (312, 102), (348, 102), (366, 112), (378, 138), (378, 158), (292, 158), (290, 124)))]
    D.stack(img, D.part(s, shell, HULL, HULL_LIGHT, HULL_DARK, rim=3))
    # beacon on the roof
    D.stack(img, D.part(s, [("rect", P.box(318, 94, 330, 103))], ORANGE, ORANGE_LIGHT, ORANGE_DARK, rim=2))
    # visor facing forward
    visor = [("poly", P.pts((338, 110), (358, 112), (372, 138), (372, 146), (336, 146)))]
    D.stack(img, D.part(s, visor, GLASS, GLASS_LIGHT, GLASS_DARK, rim=2))
    # a dark stripe along the bottom where the cabin sits on the body
    D.stack(img, D.part(s, [("rect", P.box(292, 150, 378, 158))], METAL, METAL_LIGHT, METAL_DARK, rim=2))
    D.outline(img, OUT, OUTLINE_W)
    d = ImageDraw.Draw(img)
    # glare on the visor
    d.polygon(P.pts((344, 116), (350, 116), (344, 140), (340, 140)), fill=GLASS_LIGHT + (255,))
    d.polygon(P.pts((354, 118), (357, 118), (352, 140), (349, 140)), fill=GLASS_LIGHT + (255,))
    # side window and a little sensor eye at the back
    d.rectangle(P.box(306, 116, 328, 132), fill=OUT)
    d.rectangle(P.box(308, 118, 326, 130), fill=GLASS + (255,))
    d.rectangle(P.box(310, 119, 316, 122), fill=GLASS_LIGHT + (255,))
    return img


# ---------------------------------------------------------------- treads

TREAD_Y0, TREAD_Y1 = 163, 229  # top and lowest rows of the track loop (texture)
TREAD_X0, TREAD_X1 = 20, 214
GROUSER_PERIOD = 12.0


def _track_point(t, cx0, cx1, cy, r):
    """Point on a stadium path (clockwise from the top-left) and its outward normal."""
    straight = cx1 - cx0
    half = math.pi * r
    total = 2 * straight + 2 * half
    t %= total
    if t < straight:
        return (cx0 + t, cy - r), (0.0, -1.0)
    t -= straight
    if t < half:
        a = -math.pi / 2 + t / r
        return (cx1 + r * math.cos(a), cy + r * math.sin(a)), (math.cos(a), math.sin(a))
    t -= half
    if t < straight:
        return (cx1 - t, cy + r), (0.0, 1.0)
    t -= straight
    a = math.pi / 2 + t / r
    return (cx0 + r * math.cos(a), cy + r * math.sin(a)), (math.cos(a), math.sin(a))


def tread(frame):
    """Frame 0..2 of the track animation; the links move clockwise by a third of a link each frame."""
    w, h = TREAD.size
    img = D.layer(w, h)
    d = ImageDraw.Draw(img)
    r_out = (TREAD_Y1 - TREAD_Y0 + 1) / 2.0
    cy = TREAD_Y0 + r_out - 0.5
    cx0, cx1 = TREAD_X0 + r_out - 0.5, TREAD_X1 - r_out + 0.5
    band = 8
    # outline, rubber band, dark inside
    d.rounded_rectangle((TREAD_X0, TREAD_Y0, TREAD_X1, TREAD_Y1), radius=int(r_out), fill=OUT)
    d.rounded_rectangle((TREAD_X0 + 2, TREAD_Y0 + 2, TREAD_X1 - 2, TREAD_Y1 - 2), radius=int(r_out) - 2, fill=RUBBER + (255,))
    d.rounded_rectangle(
        (TREAD_X0 + band, TREAD_Y0 + band, TREAD_X1 - band, TREAD_Y1 - band), radius=int(r_out) - band, fill=METAL_DARK + (255,)
    )
    # grousers: light links across the band, moving with the frame
    r_mid = r_out - band / 2.0 - 0.5
    straight = cx1 - cx0
    total = 2 * straight + 2 * math.pi * r_mid
    n = int(round(total / GROUSER_PERIOD))
    period = total / n
    phase = frame * period / 3.0
    for k in range(n):
        (px, py), (nx, ny) = _track_point(k * period + phase, cx0, cx1, cy, r_mid)
        tx, ty = -ny, nx
        hw = 2.0
        a = (px - nx * 2.5 - tx * hw, py - ny * 2.5 - ty * hw)
        b = (px + nx * 2.5 - tx * hw, py + ny * 2.5 - ty * hw)
        c = (px + nx * 2.5 + tx * hw, py + ny * 2.5 + ty * hw)
        e = (px - nx * 2.5 + tx * hw, py - ny * 2.5 + ty * hw)
        d.polygon([a, b, c, e], fill=RUBBER_LIGHT + (255,))

    def wheel(x, y, r, spokes, rim_col, hub_col):
        d.ellipse((x - r, y - r, x + r, y + r), fill=OUT)
        d.ellipse((x - r + 2, y - r + 2, x + r - 2, y + r - 2), fill=rim_col + (255,))
        d.ellipse((x - r + 5, y - r + 5, x + r - 5, y + r - 5), fill=METAL + (255,))
        ang0 = phase / max(r, 1)
        for k in range(spokes):
            a = ang0 + k * 2 * math.pi / spokes
            d.line((x, y, x + (r - 5) * math.cos(a), y + (r - 5) * math.sin(a)), fill=METAL_DARK + (255,), width=3)
        hr = max(3, r // 3)
        d.ellipse((x - hr, y - hr, x + hr, y + hr), fill=hub_col + (255,))
        d.ellipse((x - hr + 2, y - hr + 2, x + hr - 2, y + hr - 2), fill=ORANGE_LIGHT + (255,))

    ry = int(round(cy))
    wheel(int(round(cx0)), ry, int(r_out) - band - 1, 5, METAL_LIGHT, ORANGE)
    wheel(int(round(cx1)), ry, int(r_out) - band - 1, 5, METAL_LIGHT, ORANGE)
    for x in (95, 117, 139):
        wheel(x, TREAD_Y1 - band - 14, 13, 3, METAL_LIGHT, ORANGE_DARK)
    for x in (84, 150):
        d.ellipse((x - 5, TREAD_Y0 + band - 2, x + 5, TREAD_Y0 + band + 8), fill=METAL_LIGHT + (255,))
    return img


# ---------------------------------------------------------------- arms

# Arm shapes as offsets from the shoulder pivot, in screen pixels (facing right).
# The retracted pose grips a held package: the wrist sits on the box's top edge
# and the magnet plate lies on its face. The plate is placed where the box is in
# both facings (24..? px where the two box positions overlap relative to the pivot).
ARM_POSES = {
    "retracted": {
        "elbow": (88, -22),
        "wrist": (124, 14),
        "wrist_box": (112, 10, 138, 26),
        "plate": (116, 22, 134, 62),
        "magnet": (125, 46),
        "jaw": 0,
    },
    "extended": {
        "elbow": (104, -14),
        "wrist": (150, 26),
        "wrist_box": (138, 22, 164, 38),
        "plate": (142, 34, 160, 74),
        "magnet": (151, 58),
        "jaw": 1,
    },
}


def arm(pose, inner):
    P = ARM_OUTER  # both arms share the texture layout; only the pivot's screen spot differs
    g = ARM_POSES[pose]
    px, py = P.screen
    img = D.layer(*P.size)
    s = P.size
    base, light, dark = (METAL, METAL_LIGHT, METAL_DARK)
    accent, accent_l, accent_d = (ORANGE, ORANGE_LIGHT, ORANGE_DARK)
    if inner:
        base, light, dark = (D.shade(c, 0.72) for c in (base, light, dark))
        accent, accent_l, accent_d = (D.shade(c, 0.72) for c in (accent, accent_l, accent_d))

    def at(o):
        return (px + o[0], py + o[1])

    sh, el, wr = at((0, 0)), at(g["elbow"]), at(g["wrist"])
    upper = [("line", P.pts(sh, el), P.len(14))]
    fore = [("line", P.pts(el, wr), P.len(11))]
    D.stack(img, D.part(s, upper, base, light, dark, rim=2))
    D.stack(img, D.part(s, fore, base, light, dark, rim=2))
    # hydraulic piston along the upper arm
    D.stack(img, D.part(s, [("line", P.pts(at((10, 8)), at((g["elbow"][0] - 16, g["elbow"][1] + 8))), P.len(4))], light, None, dark, rim=1))
    wb = g["wrist_box"]
    D.stack(img, D.part(s, [("rect", P.box(px + wb[0], py + wb[1], px + wb[2], py + wb[3]))], accent, accent_l, accent_d))
    pl = g["plate"]
    plate = [("rect", P.box(px + pl[0], py + pl[1], px + pl[2], py + pl[3]))]
    if g["jaw"]:
        # open claw: the plate swings out from the wrist
        x0, y0, x1, y1 = pl
        plate = [("poly", P.pts(at((x0, y0)), at((x1, y0)), at((x1 + 10, y1)), at((x0 + 10, y1))))]
    D.stack(img, D.part(s, plate, base, light, dark, rim=2))
    # joints
    for c, r in ((sh, 12), (el, 9)):
        D.stack(img, D.part(s, [("ellipse", P.box(c[0] - r, c[1] - r, c[0] + r, c[1] + r))], accent, accent_l, accent_d, rim=2))
    D.outline(img, OUT, OUTLINE_W)
    d = ImageDraw.Draw(img)
    for c, r in ((sh, 4), (el, 3)):
        d.ellipse(P.box(c[0] - r, c[1] - r, c[0] + r, c[1] + r), fill=METAL_DARK + (255,))
    # magnet on the plate: dark ring with a bright core
    mx, my = at(g["magnet"])
    if g["jaw"]:
        mx += 5
    d.ellipse(P.box(mx - 7, my - 7, mx + 7, my + 7), fill=OUT)
    core = (255, 214, 90) if not inner else D.shade((255, 214, 90), 0.72)
    d.ellipse(P.box(mx - 4, my - 4, mx + 4, my + 4), fill=core + (255,))
    return img


# ---------------------------------------------------------------- package

CRATE = (248, 150, 28)
CRATE_LIGHT = (255, 206, 84)
CRATE_DARK = (192, 92, 18)
STRIPE = (255, 244, 170)


def airdrop():
    w, h = PACKAGE_SIZE
    img = D.layer(w, h)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), fill=OUT)
    d.rectangle((3, 3, w - 4, h - 4), fill=CRATE + (255,))
    d.rectangle((3, 3, w - 4, 5), fill=CRATE_LIGHT + (255,))
    d.rectangle((3, 3, 5, h - 4), fill=CRATE_LIGHT + (255,))
    d.rectangle((3, h - 6, w - 4, h - 4), fill=CRATE_DARK + (255,))
    d.rectangle((w - 6, 3, w - 4, h - 4), fill=CRATE_DARK + (255,))
    # corner brackets
    for (x, y) in ((3, 3), (w - 15, 3), (3, h - 15), (w - 15, h - 15)):
        d.rectangle((x, y, x + 11, y + 11), fill=(70, 66, 80, 255))
        d.rectangle((x + 4, y + 4, x + 7, y + 7), fill=(150, 150, 164, 255))
    # bright band across the middle with a dark outline
    d.rectangle((3, 27, w - 4, 44), fill=OUT)
    d.rectangle((3, 30, w - 4, 41), fill=STRIPE + (255,))
    # a down arrow marking the drop side
    d.polygon([(30, 9), (41, 9), (41, 16), (46, 16), (35.5, 24), (25, 16), (30, 16)], fill=OUT)
    # small planks
    for y in (50, 58):
        d.line((17, y, w - 18, y), fill=CRATE_DARK + (255,), width=2)
    from .pixelfont import render_text

    label = render_text("DROP", scale=1, color=OUT)
    img.alpha_composite(label, ((w - label.width) // 2, 32))
    return img
