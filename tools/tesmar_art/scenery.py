"""Sky, hills, ground, space backdrop and the mothership.

Colour rule for the planet layers (the game multiplies them as the planet
recovers): the sky's BLUE channel is the healthy sky and the hills' and
ground's GREEN channel is the healthy land. Red and the other channel make
the dead look of the start (olive/sulphur haze, grey-brown rock).
"""

import math
import random

import numpy as np
from PIL import Image, ImageDraw

from . import draw as D

GROUND_Y = 262  # walkable surface line, shared with the game code
LAYER_H = 337
SKY_W = 1024
WIDE_W = 8192


# ---------------------------------------------------------------- sky

SKY_STOPS = [
    # y, (R, G, B): B alone is the recovered sky (navy above, bright near the horizon)
    (0, (134, 154, 112)),
    (100, (182, 196, 142)),
    (180, (220, 224, 178)),
    (240, (244, 236, 206)),
    (275, (250, 240, 220)),
    (337, (250, 242, 224)),
]
SKY_BAND = 8  # rows per colour band


def _band_colour(stops, y, band):
    return D.gradient_stops(stops, (y // band) * band + band // 2)


def sky():
    w, h = SKY_W, LAYER_H
    a = np.zeros((h, w, 4), np.uint8)
    a[..., 3] = 255
    for y in range(h):
        c = _band_colour(SKY_STOPS, y, SKY_BAND)
        a[y, :, :3] = c
        # one dithered row at each band edge: every other pixel takes the next band
        if y % SKY_BAND == SKY_BAND - 1 and y + 1 < h:
            n = _band_colour(SKY_STOPS, y + 1, SKY_BAND)
            a[y, (y // SKY_BAND) % 2 :: 2, :3] = n
    img = Image.fromarray(a, "RGBA")

    # hazy sun: bright disc with two stepped halos
    sx, sy = 742, 104
    d = ImageDraw.Draw(img)
    for r, add in ((44, 10), (32, 22), (20, 40)):
        base = D.gradient_stops(SKY_STOPS, sy)
        c = tuple(min(255, v + add) for v in base)
        d.ellipse((sx - r, sy - r, sx + r, sy + r), fill=c + (255,))
    d.ellipse((sx - 13, sy - 13, sx + 13, sy + 13), fill=(255, 252, 236, 255))

    # long smog banks: two-tone stacked pills, lighter on top, darker below
    rng = random.Random(7101)
    for _ in range(26):
        cy = rng.randrange(30, 215)
        cx = rng.randrange(-60, w + 60)
        length = rng.randrange(90, 260)
        base = D.gradient_stops(SKY_STOPS, cy)
        top = (min(255, base[0] + 18), min(255, base[1] + 22), min(255, base[2] + 8))
        low = (max(0, base[0] - 10), max(0, base[1] - 14), max(0, base[2] - 6))
        th = rng.choice((6, 8, 10))
        d.rounded_rectangle((cx, cy + th // 2, cx + length, cy + th + 2), radius=3, fill=low + (255,))
        d.rounded_rectangle((cx + 10, cy, cx + length - 14, cy + th), radius=3, fill=top + (255,))
        for k in range(rng.randrange(1, 3)):
            bx = cx + rng.randrange(12, max(13, length - 60))
            bw = rng.randrange(30, 60)
            d.rounded_rectangle((bx, cy - th // 2 - 2, bx + bw, cy + th // 2), radius=3, fill=top + (255,))
    return img


# ---------------------------------------------------------------- hills

FAR_HILL = (172, 154, 166)
FAR_RIM = (188, 172, 180)
NEAR_HILL = (142, 118, 106)
NEAR_RIM = (160, 140, 124)
NEAR_STRATA = (128, 104, 96)
DEAD_WOOD = (92, 76, 72)
RUIN = (156, 140, 150)


def _ridge(w, seed, base, amp, waves):
    rng = random.Random(seed)
    xs = np.arange(w, dtype=np.float64)
    y = np.zeros(w)
    for period, weight in waves:
        ph = rng.uniform(0, 2 * math.pi)
        y += weight * np.sin(xs * 2 * math.pi / period + ph)
    y /= sum(wt for _, wt in waves)
    return np.round(base - amp * y).astype(int)


def hills():
    w, h = WIDE_W, LAYER_H
    a = np.zeros((h, w, 4), np.uint8)
    ys = np.arange(h)[:, None]
    far = _ridge(w, 11, 178, 34, ((1400, 1.0), (610, 0.7), (233, 0.35), (97, 0.12)))
    near = _ridge(w, 23, 226, 20, ((900, 1.0), (380, 0.6), (151, 0.3), (61, 0.1)))

    def fill(mask, c):
        a[mask] = c + (255,)

    fill(ys >= far[None, :], FAR_HILL)
    fill((ys >= far[None, :]) & (ys < far[None, :] + 2), FAR_RIM)
    img = Image.fromarray(a, "RGBA")

    # ruined pylons standing on the far ridge
    d = ImageDraw.Draw(img)
    rng = random.Random(31)
    x = 150
    while x < w - 40:
        top = int(far[x])
        hgt = rng.randrange(16, 34)
        d.rectangle((x, top - hgt, x + 3, top + 2), fill=RUIN + (255,))
        d.line((x - 6, top - hgt + 5, x + 9, top - hgt + 2), fill=RUIN + (255,), width=2)
        if rng.random() < 0.5:
            d.line((x + 3, top - hgt // 2, x + 11, top - hgt // 2 + 6), fill=RUIN + (255,), width=2)
        x += rng.randrange(380, 900)

    a = np.asarray(img).copy()
    nm = ys >= near[None, :]
    a[nm] = NEAR_HILL + (255,)
    a[nm & (ys < near[None, :] + 2)] = NEAR_RIM + (255,)
    for off in (9, 19):
        wob = np.round(2 * np.sin(np.arange(w) / 37.0 + off)).astype(int)
        line = near + off + wob
        a[(ys == line[None, :]) | (ys == line[None, :] + 1)] = NEAR_STRATA + (255,)
    img = Image.fromarray(a, "RGBA")

    # dead trees on the near ridge
    d = ImageDraw.Draw(img)
    rng = random.Random(47)
    x = 60
    while x < w - 40:
        base_y = int(near[x]) + 2
        tall = rng.randrange(18, 40)
        d.line((x, base_y, x, base_y - tall), fill=DEAD_WOOD + (255,), width=3)
        for k in range(rng.randrange(2, 5)):
            by = base_y - tall + rng.randrange(2, max(3, tall - 6))
            side = rng.choice((-1, 1))
            ln = rng.randrange(5, 12)
            d.line((x, by, x + side * ln, by - ln + 2), fill=DEAD_WOOD + (255,), width=2)
            if rng.random() < 0.5:
                d.line((x + side * ln, by - ln + 2, x + side * (ln + 3), by - ln - 3), fill=DEAD_WOOD + (255,), width=1)
        x += rng.randrange(70, 260)
    return img


# ---------------------------------------------------------------- ground

CRUST = (208, 186, 154)
TOPSOIL = (178, 156, 128)
STRATA = [(156, 134, 112), (134, 114, 98), (112, 96, 86), (92, 78, 72)]
ASH = (122, 106, 98)
ROCK = (150, 144, 140)
ROCK_LIGHT = (178, 170, 164)
ROCK_DARK = (96, 88, 86)
BONE = (214, 204, 182)
RUST = (150, 96, 70)
RUST_DARK = (108, 70, 56)


def landscape():
    w, h = WIDE_W, LAYER_H
    a = np.zeros((h, w, 4), np.uint8)
    ys = np.arange(h)[:, None]
    xs = np.arange(w)
    a[GROUND_Y:, :] = TOPSOIL + (255,)
    bounds = [276, 291, 306, 322]
    for i, (by, c) in enumerate(zip(bounds, STRATA)):
        wob = np.round(3 * np.sin(xs / (53.0 + 17 * i) + i * 1.7) + 2 * np.sin(xs / (19.0 + 5 * i))).astype(int)
        a[ys >= (by + wob)[None, :]] = c + (255,)
        # a darker seam at the top of each stratum
        seam = tuple(max(0, v - 12) for v in c)
        a[ys == (by + wob)[None, :]] = seam + (255,)
    a[GROUND_Y : GROUND_Y + 2, :] = CRUST + (255,)
    img = Image.fromarray(a, "RGBA")
    d = ImageDraw.Draw(img)
    rng = random.Random(59)

    def band_colour(y):
        c = TOPSOIL
        for by, sc in zip(bounds, STRATA):
            if y >= by:
                c = sc
        return c

    # embedded rocks
    for _ in range(420):
        x = rng.randrange(0, w)
        y = rng.randrange(268, 334)
        rw, rh = rng.randrange(4, 13), rng.randrange(3, 8)
        d.ellipse((x - 1, y - 1, x + rw + 1, y + rh + 1), fill=D.shade(band_colour(y), 0.72) + (255,))
        d.ellipse((x, y, x + rw, y + rh), fill=ROCK + (255,))
        d.line((x + 2, y + 1, x + rw - 2, y + 1), fill=ROCK_LIGHT + (255,), width=1)
        d.line((x + 1, y + rh, x + rw - 1, y + rh), fill=ROCK_DARK + (255,), width=1)

    # craters: ash-filled bowls with a crust lip and low rims on the surface
    x = 220
    while x < w - 120:
        rx = rng.randrange(24, 64)
        ry = rng.randrange(7, 13)
        cx = x + rx
        d.ellipse((cx - rx - 2, GROUND_Y - ry - 2, cx + rx + 2, GROUND_Y + ry + 2), fill=CRUST + (255,))
        d.ellipse((cx - rx, GROUND_Y - ry, cx + rx, GROUND_Y + ry), fill=ASH + (255,))
        d.rectangle((cx - rx - 4, 0, cx + rx + 4, GROUND_Y - 1), fill=(0, 0, 0, 0))
        d.line((cx - rx + 1, GROUND_Y, cx + rx - 1, GROUND_Y), fill=D.shade(ASH, 0.85) + (255,))
        for sx in (cx - rx - 6, cx + rx - 2):  # rims: 2 px mounds
            d.rectangle((sx, GROUND_Y - 1, sx + 8, GROUND_Y - 1), fill=CRUST + (255,))
            d.rectangle((sx + 2, GROUND_Y - 2, sx + 6, GROUND_Y - 2), fill=CRUST + (255,))
        x += rng.randrange(320, 760)

    # buried debris: rib bones, rusty pipes, old tyres
    for i in range(40):
        x = rng.randrange(40, w - 60)
        kind = i % 3
        if kind == 0:
            y = rng.randrange(284, 316)
            d.line((x, y, x + 34, y), fill=BONE + (255,), width=2)
            for k in range(5):
                bx = x + 3 + k * 7
                d.arc((bx - 4, y - 9, bx + 4, y + 1), 180, 360, fill=BONE + (255,), width=2)
        elif kind == 1:
            y = rng.randrange(278, 320)
            ln = rng.randrange(30, 70)
            d.rectangle((x, y, x + ln, y + 5), fill=RUST + (255,))
            d.line((x, y + 5, x + ln, y + 5), fill=RUST_DARK + (255,))
            d.rectangle((x + ln, y - 1, x + ln + 3, y + 6), fill=RUST_DARK + (255,))
        else:
            y = rng.randrange(282, 318)
            d.ellipse((x, y, x + 16, y + 16), fill=(64, 58, 60, 255))
            d.ellipse((x + 5, y + 5, x + 11, y + 11), fill=band_colour(y + 8) + (255,))

    # pebbles lying on the surface (1-2 px bumps)
    for _ in range(700):
        x = rng.randrange(0, w - 4)
        if rng.random() < 0.6:
            d.rectangle((x, GROUND_Y - 1, x + rng.randrange(1, 4), GROUND_Y - 1), fill=CRUST + (255,))
        else:
            d.rectangle((x, GROUND_Y - 1, x + 3, GROUND_Y - 1), fill=ROCK + (255,))
            d.rectangle((x + 1, GROUND_Y - 2, x + 2, GROUND_Y - 2), fill=ROCK + (255,))
    return img


# ---------------------------------------------------------------- space

def space():
    w, h = 240, 140
    stops = [(0, (6, 5, 18)), (60, (14, 10, 34)), (98, (22, 20, 44)), (116, (52, 58, 58)), (132, (96, 106, 86)), (140, (110, 120, 98))]
    a = np.zeros((h, w, 4), np.uint8)
    a[..., 3] = 255
    for y in range(h):
        a[y, :, :3] = _band_colour(stops, y, 4)
    img = Image.fromarray(a, "RGBA")
    d = ImageDraw.Draw(img)
    # nebulae: stepped blobs
    rng = random.Random(83)
    for cx, cy, col in ((60, 40, (46, 22, 66)), (175, 62, (16, 46, 62)), (120, 18, (40, 18, 52))):
        for step, f in ((1.0, 0.55), (0.7, 0.8), (0.42, 1.0)):
            for _ in range(5):
                ex = cx + rng.randrange(-26, 27)
                ey = cy + rng.randrange(-10, 11)
                rx, ry = int(34 * step), int(14 * step)
                c = D.lerp(D.gradient_stops(stops, ey), col, f)
                d.ellipse((ex - rx, ey - ry, ex + rx, ey + ry), fill=c + (255,))
    # stars: single pixels, a few bright crosses
    for i in range(150):
        x, y = rng.randrange(w), rng.randrange(0, 104)
        v = rng.choice((120, 160, 200, 240))
        tint = rng.choice(((1.0, 1.0, 1.0), (1.0, 0.9, 0.7), (0.75, 0.85, 1.0)))
        c = tuple(int(v * t) for t in tint)
        d.point((x, y), fill=c + (255,))
        if i % 17 == 0:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                d.point((x + dx, y + dy), fill=D.shade(c, 0.6) + (255,))
    return img


# ---------------------------------------------------------------- mothership

HULL = (178, 188, 206)
HULL_LIGHT = (222, 230, 242)
HULL_DARK = (118, 128, 150)
DARK_METAL = (66, 70, 84)
STRIPE = (236, 120, 40)
LIGHT_Y = (255, 226, 90)
LIGHT_C = (120, 240, 255)
BAY_X0, BAY_X1 = 56, 102  # the package (image x 66.7..90.7) drops through here


def mothership():
    W, H = 400, 100
    size = (W, H)
    img = D.layer(*size)
    # engine block behind the hull
    D.stack(img, D.part(size, [("rect", (352, 30, 394, 86))], DARK_METAL, (100, 106, 122), (44, 46, 56), rim=3))
    hull = [("poly", [(6, 64), (30, 44), (70, 36), (340, 32), (372, 40), (372, 82), (320, 88), (60, 88), (24, 80)])]
    D.stack(img, D.part(size, hull, HULL, HULL_LIGHT, HULL_DARK, rim=4))
    # bridge tower and mast
    D.stack(img, D.part(size, [("poly", [(236, 34), (252, 12), (318, 12), (330, 34)])], HULL, HULL_LIGHT, HULL_DARK, rim=3))
    D.stack(img, D.part(size, [("rect", (296, 2, 300, 14))], DARK_METAL))
    # belly bay (the drop hatch) hanging under the hull
    D.stack(img, D.part(size, [("rect", (BAY_X0 - 6, 82, BAY_X1 + 6, 98))], DARK_METAL, (100, 106, 122), (44, 46, 56), rim=2))
    D.outline(img, D.OUTLINE, 3)
    d = ImageDraw.Draw(img)
    # hazard frame and the dark open hatch with its light ring
    for k, x in enumerate(range(BAY_X0 - 4, BAY_X1 + 4, 6)):
        d.rectangle((x, 84, x + 2, 86), fill=LIGHT_Y + (255,))
    d.rectangle((BAY_X0, 88, BAY_X1 - 1, 99), fill=(14, 12, 20, 255))
    d.rectangle((BAY_X0, 88, BAY_X1 - 1, 89), fill=LIGHT_Y + (255,))
    d.rectangle((BAY_X0 - 4, 94, BAY_X0 - 1, 97), fill=(255, 80, 60, 255))
    d.rectangle((BAY_X1, 94, BAY_X1 + 3, 97), fill=(255, 80, 60, 255))
    # orange stripe and lit windows
    d.rectangle((34, 60, 366, 65), fill=STRIPE + (255,))
    for x in range(70, 340, 14):
        d.rectangle((x, 46, x + 6, 50), fill=LIGHT_Y + (255,))
    for x in range(256, 316, 10):
        d.rectangle((x, 20, x + 5, 25), fill=LIGHT_C + (255,))
    for x in range(120, 340, 22):
        d.rectangle((x, 72, x + 8, 75), fill=(230, 236, 246, 255))
    # engines: bright cyan glow with a white core
    for y in (38, 56, 74):
        d.rectangle((388, y - 4, 399, y + 7), fill=(60, 170, 230, 255))
        d.rectangle((392, y - 1, 399, y + 4), fill=LIGHT_C + (255,))
        d.rectangle((395, y, 399, y + 3), fill=(255, 255, 255, 255))
    # nav lights and mast beacon
    d.rectangle((8, 60, 13, 65), fill=(255, 70, 60, 255))
    d.rectangle((296, 0, 300, 4), fill=(255, 70, 60, 255))
    d.rectangle((360, 28, 365, 33), fill=(90, 255, 120, 255))
    return img
