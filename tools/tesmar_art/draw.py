"""Small pixel-art drawing helpers shared by the image generators.

Shapes are drawn without anti-aliasing so every sprite keeps hard pixel edges
and a small palette. A "part" is one flat-coloured shape with a light top/left
rim and a dark bottom/right rim; parts are stacked with alpha compositing and a
sprite gets its dark outline last.
"""

import numpy as np
from PIL import Image, ImageDraw

OUTLINE = (30, 28, 38, 255)


def rgba(c, a=255):
    return tuple(c[:3]) + (a if len(c) == 3 else c[3],)


def layer(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def alpha_mask(img):
    return np.asarray(img)[..., 3] > 0


def shift(mask, dx, dy):
    """Mask moved by (dx, dy); pixels moved in from outside are False."""
    h, w = mask.shape
    out = np.zeros_like(mask)
    xs0, xs1 = max(0, -dx), min(w, w - dx)
    ys0, ys1 = max(0, -dy), min(h, h - dy)
    out[ys0 + dy : ys1 + dy, xs0 + dx : xs1 + dx] = mask[ys0:ys1, xs0:xs1]
    return out


def dilate(mask, r):
    out = mask.copy()
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= r * r + r:
                out |= shift(mask, dx, dy)
    return out


def paint(img, mask, color):
    """Set every pixel of mask to color (in place)."""
    a = np.asarray(img).copy()
    a[mask] = rgba(color)
    img.paste(Image.fromarray(a, "RGBA"))


def outline(img, color=OUTLINE, width=2):
    """Add an outline of the given width around all opaque pixels (in place)."""
    m = alpha_mask(img)
    ring = dilate(m, width) & ~m
    paint(img, ring, color)
    return img


def shape_mask(size, shapes):
    """Rasterise a list of shapes into a boolean mask.

    shapes: ("poly", [(x, y), ...]) | ("rect", (x0, y0, x1, y1)) |
            ("ellipse", (x0, y0, x1, y1)) | ("line", [(x, y), ...], width) |
            ("cut", shape) to remove a shape from the mask.
    """
    im = Image.new("L", size, 0)
    d = ImageDraw.Draw(im)
    for s in shapes:
        val = 255
        if s[0] == "cut":
            s = s[1]
            val = 0
        kind = s[0]
        if kind == "poly":
            d.polygon([tuple(p) for p in s[1]], fill=val)
        elif kind == "rect":
            x0, y0, x1, y1 = s[1]
            d.rectangle((x0, y0, x1 - 1, y1 - 1), fill=val)
        elif kind == "ellipse":
            x0, y0, x1, y1 = s[1]
            d.ellipse((x0, y0, x1 - 1, y1 - 1), fill=val)
        elif kind == "line":
            d.line([tuple(p) for p in s[1]], fill=val, width=s[2], joint="curve")
        else:
            raise ValueError(kind)
    return np.asarray(im) > 0


def part(size, shapes, base, light=None, dark=None, rim=2, side=True):
    """A flat-coloured shape with a light top rim and a dark bottom rim.

    With side=True the left edge also gets the light rim and the right edge the
    dark one (light comes from the upper left).
    """
    m = shape_mask(size, shapes)
    img = layer(*size)
    paint(img, m, base)
    if dark is not None:
        d = m & ~shift(m, 0, -rim)
        if side:
            d |= m & ~shift(m, -rim, 0)
        paint(img, d, dark)
    if light is not None:
        lt = m & ~shift(m, 0, rim)
        if side:
            lt |= m & ~shift(m, rim, 0)
        paint(img, lt, light)
    return img


def stack(base, *parts):
    """Alpha-composite parts onto base (in place) and return base."""
    for p in parts:
        base.alpha_composite(p)
    return base


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def gradient_stops(stops, y):
    """Colour at y from a list of (y, colour) stops (sorted by y)."""
    if y <= stops[0][0]:
        return stops[0][1]
    for (y0, c0), (y1, c1) in zip(stops, stops[1:]):
        if y <= y1:
            return lerp(c0, c1, (y - y0) / float(y1 - y0))
    return stops[-1][1]


def shade(c, f):
    """Scale a colour's brightness by f (clamped)."""
    return tuple(max(0, min(255, int(round(v * f)))) for v in c[:3])


def save_png(img, path):
    img.save(path, format="PNG", optimize=True)


def content_bbox(img):
    return img.getchannel("A").getbbox()


def scale_nearest(img, f):
    w, h = img.size
    return img.resize((max(1, int(round(w * f))), max(1, int(round(h * f)))), Image.NEAREST)
