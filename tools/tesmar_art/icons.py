"""Desktop icon for packaging: the planet coming back to life, with the robot's tower on it."""

import math

import numpy as np
from PIL import Image, ImageDraw

from . import draw as D

SIZES = (48, 64, 128, 256)
_MASTER = 1024

DEAD = (176, 168, 86)
DEAD_DARK = (128, 118, 64)
OCEAN = (54, 124, 226)
LAND = (84, 196, 84)
LAND_DARK = (42, 140, 60)
RING = (244, 140, 40)
RING_LIGHT = (255, 206, 110)
SHADOW = (20, 18, 30)


def _master():
    n = _MASTER
    cx, cy = n * 0.5, n * 0.56  # the planet sits a little low to leave room for the tower
    r = n * 0.30
    u = n / 1024.0
    img = D.layer(n, n)
    d = ImageDraw.Draw(img)
    ring_box = (cx - r * 1.5, cy - r * 0.42, cx + r * 1.5, cy + r * 0.42)
    # back half of the ring
    d.arc(ring_box, 180, 360, fill=SHADOW + (255,), width=int(48 * u))
    d.arc(ring_box, 180, 360, fill=RING + (255,), width=int(30 * u))
    # the planet: dead on the left, alive on the right
    d.ellipse((cx - r - 14 * u, cy - r - 14 * u, cx + r + 14 * u, cy + r + 14 * u), fill=SHADOW + (255,))
    disc = Image.new("L", (n, n), 0)
    ImageDraw.Draw(disc).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    body = D.layer(n, n)
    bd = ImageDraw.Draw(body)
    bd.rectangle((0, 0, n, n), fill=DEAD + (255,))
    for (x, y, rr) in ((-0.55, -0.25, 0.16), (-0.3, 0.35, 0.12), (-0.7, 0.25, 0.08), (0.0, -0.6, 0.1)):
        bd.ellipse((cx + (x - rr) * r, cy + (y - rr) * r, cx + (x + rr) * r, cy + (y + rr) * r), fill=DEAD_DARK + (255,))
    ax, ay, ar = cx + r * 0.75, cy - r * 0.35, r * 1.25
    bd.ellipse((ax - ar, ay - ar, ax + ar, ay + ar), fill=OCEAN + (255,))
    for (x, y, rw, rh) in ((0.25, -0.45, 0.32, 0.2), (0.5, 0.1, 0.26, 0.3), (0.05, 0.35, 0.22, 0.16)):
        bd.ellipse((cx + (x - rw) * r, cy + (y - rh) * r, cx + (x + rw) * r, cy + (y + rh) * r), fill=LAND + (255,))
    # night side toward the lower left
    yy, xx = np.mgrid[0:n, 0:n]
    lit = ((xx - (cx + r * 0.35)) ** 2 + (yy - (cy - r * 0.35)) ** 2) < (r * 1.45) ** 2
    a = np.asarray(body).astype(np.float32)
    a[~lit, :3] *= 0.72
    body = Image.fromarray(a.astype(np.uint8), "RGBA")
    img.paste(body, (0, 0), disc)
    # front half of the ring
    d = ImageDraw.Draw(img)
    d.arc(ring_box, 0, 180, fill=SHADOW + (255,), width=int(48 * u))
    d.arc(ring_box, 0, 180, fill=RING + (255,), width=int(30 * u))
    d.arc(ring_box, 20, 80, fill=RING_LIGHT + (255,), width=int(12 * u))
    # the tower on top, with signal arcs
    tx, ty = cx + r * math.sin(math.radians(20)), cy - r * math.cos(math.radians(20))
    top = ty - 130 * u
    d.polygon([(tx - 30 * u, ty + 10 * u), (tx + 30 * u, ty + 10 * u), (tx + 7 * u, top), (tx - 7 * u, top)], fill=SHADOW + (255,))
    d.polygon([(tx - 18 * u, ty + 4 * u), (tx + 18 * u, ty + 4 * u), (tx + 3 * u, top + 10 * u), (tx - 3 * u, top + 10 * u)], fill=(226, 60, 50, 255))
    d.ellipse((tx - 22 * u, top - 34 * u, tx + 22 * u, top + 10 * u), fill=SHADOW + (255,))
    d.ellipse((tx - 13 * u, top - 25 * u, tx + 13 * u, top + 1 * u), fill=(255, 230, 120, 255))
    for rr in (70 * u, 112 * u):
        box = (tx - rr, top - 12 * u - rr, tx + rr, top - 12 * u + rr)
        d.arc(box, 295, 350, fill=SHADOW + (255,), width=int(30 * u))
        d.arc(box, 297, 348, fill=(120, 240, 255, 255), width=int(16 * u))
    return img


def app_icon(size):
    return _master().resize((size, size), Image.LANCZOS)
