"""Title and intro screens (600x337, transparent, drawn over the planet layers)."""

import numpy as np
from PIL import Image, ImageDraw

from . import draw as D
from .pixelfont import render_text

W, H = 600, 337
INK = (255, 255, 255, 255)
GOLD_TOP = (255, 236, 120)
GOLD_BOTTOM = (244, 128, 34)
SHADOW = (24, 20, 34)
PANEL = (18, 20, 34, 214)
PANEL_EDGE = (150, 200, 220, 255)
KEYCAP = (236, 232, 214)
KEYCAP_DARK = (150, 142, 126)
YELLOW = (255, 214, 70, 255)


def _outlined(text, scale, top=INK[:3], bottom=None, outline=1, shadow=1):
    """Text with a dark outline (outline in font pixels) and a drop shadow.

    With a bottom colour the letters get stepped bands from top to bottom.
    """
    raw = render_text(text, scale, INK)
    pad = (outline + shadow) * scale
    w, h = raw.width + 2 * pad, raw.height + 2 * pad
    mask = np.zeros((h, w), bool)
    mask[pad : pad + raw.height, pad : pad + raw.width] = np.asarray(raw)[..., 3] > 0
    ring = D.dilate(mask, outline * scale)
    shade = D.shift(ring, shadow * scale, shadow * scale)
    a = np.zeros((h, w, 4), np.uint8)
    a[shade] = SHADOW + (150,)
    a[ring] = SHADOW + (255,)
    if bottom is None:
        a[mask] = tuple(top) + (255,)
    else:
        for y in range(pad, pad + 7 * scale):
            t = ((y - pad) // scale) / 6.0
            a[y][mask[y]] = D.lerp(top, bottom, t) + (255,)
        for y in range(pad + 7 * scale, h):
            a[y][mask[y]] = tuple(bottom) + (255,)
    return Image.fromarray(a, "RGBA")


def _centre(img, canvas_w=W):
    return (canvas_w - img.width) // 2


def title():
    img = D.layer(W, H)
    line1 = _outlined("THE TESMAR", 6, GOLD_TOP, GOLD_BOTTOM, outline=1, shadow=1)
    line2 = _outlined("- ORVELLE -", 4, (190, 250, 255), (70, 170, 230), outline=1, shadow=1)
    img.alpha_composite(line1, (_centre(line1), 22))
    img.alpha_composite(line2, (_centre(line2), 22 + line1.height + 2))
    team = _outlined("TEAM DRENN", 2, (236, 236, 236), None, outline=1, shadow=0)
    img.alpha_composite(team, (_centre(team), 22 + line1.height + line2.height + 8))
    # prompt on a dark pill near the bottom
    prompt = _outlined("Press Space", 2, YELLOW[:3], None, outline=1, shadow=0)
    d = ImageDraw.Draw(img)
    px, py = _centre(prompt), 292
    d.rounded_rectangle((px - 14, py - 6, px + prompt.width + 13, py + prompt.height + 3), radius=8, fill=PANEL)
    img.alpha_composite(prompt, (px, py))
    return img


STORY = [
    "Orvelle is dead: poison air, no water, grey land.",
    "You are the Tesmar, a terraforming robot.",
    "Set down your tower, call the mothership and",
    "build machines to bring back air, water and green.",
]
KEYS = [
    ("LEFT / RIGHT", "drive"),
    ("SPACE", "start, set down a package, arms out/in"),
    ("X", "call the mothership / air-drop menu"),
    ("ENTER", "order the selected machine"),
]


def _keycap(label):
    t = render_text(label, 2, SHADOW + (255,))
    w, h = t.width + 12, t.height + 6
    img = D.layer(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=4, fill=SHADOW + (255,))
    d.rounded_rectangle((1, 1, w - 2, h - 2), radius=3, fill=KEYCAP_DARK + (255,))
    d.rounded_rectangle((1, 1, w - 2, h - 4), radius=3, fill=KEYCAP + (255,))
    img.alpha_composite(t, (6, 2))
    return img


def intro():
    img = D.layer(W, H)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((14, 10, W - 15, H - 11), radius=12, fill=PANEL)
    d.rounded_rectangle((14, 10, W - 15, H - 11), radius=12, outline=PANEL_EDGE, width=2)
    y = 24
    for line in STORY:
        t = render_text(line, 2, INK)
        img.alpha_composite(t, (_centre(t), y))
        y += 22
    y += 10
    d.line((60, y, W - 61, y), fill=PANEL_EDGE, width=1)
    y += 12
    for key, what in KEYS:
        cap = _keycap(key)
        img.alpha_composite(cap, (196 - cap.width, y))
        img.alpha_composite(render_text(what, 2, (210, 236, 244, 255)), (212, y + 3))
        y += cap.height + 6
    prompt = _outlined("Press Space", 3, YELLOW[:3], None, outline=1, shadow=0)
    img.alpha_composite(prompt, (_centre(prompt), H - 11 - 14 - prompt.height))
    return img

