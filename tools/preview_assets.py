#!/usr/bin/env python3
"""Render preview pictures of the assets the way the game composes them.

Usage: python3 tools/preview_assets.py [--assets assets] [--out /tmp/preview]

Writes planet views (robot facing right and left, holding the package, tower
placed), the three recovery tint stages, the air-drop menu with some locked
icons, the descent view and the title/intro screens. Sprites are placed like
SFML does: position, origin, scale (negative x mirrors) and rotation in
degrees clockwise, nearest-neighbour sampling, optional colour multiply.
"""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

try:
    import numpy as np
    from PIL import Image
except ImportError:
    if os.path.exists("/usr/bin/python3") and sys.executable != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

W, H = 600, 337
ANCHOR = (200, 60)

# name -> (origin in texture px, offset from the anchor facing right, facing left)
ROBOT_PARTS = {
    "arm-inner": ((34, 89), (109, 76), (152, 76)),
    "body": ((128, 128), (126, 119), (126, 119)),
    "cabin": ((106, 86), (106, 86), (144, 86)),
    "tread": ((117, 230), (125, 202), (125, 202)),
    "arm-outer": ((34, 89), (104, 82), (146, 82)),
}
HELD = {"right": (370, 169), "left": (160, 169)}


class Assets:
    def __init__(self, root):
        self.root = root
        self.cache = {}

    def __call__(self, name):
        if name not in self.cache:
            self.cache[name] = Image.open(os.path.join(self.root, "images", name)).convert("RGBA")
        return self.cache[name]


def tinted(img, tint):
    if tint is None:
        return img
    tint = tuple(tint) + (255,) * (4 - len(tint))
    a = np.asarray(img).astype(np.float32)
    a *= np.array(tint, np.float32) / 255.0
    return Image.fromarray(np.round(a).astype(np.uint8), "RGBA")


def place(canvas, img, pos, origin=(0, 0), scale=(1.0, 1.0), rot=0.0, tint=None, view=None):
    """Draw img like an sf::Sprite. view=(left, top, zoom_x, zoom_y) maps world to canvas pixels."""
    img = tinted(img, tint)
    vx, vy, zx, zy = view if view else (0.0, 0.0, 1.0, 1.0)
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    sx, sy = scale
    # canvas pixel -> world -> texture (inverse of translate * rotate * scale * -origin)
    # world = (px * zx + vx, py * zy + vy)
    a = c * zx / sx
    b = s * zy / sx
    cc = origin[0] + (c * (vx - pos[0]) + s * (vy - pos[1])) / sx
    d = -s * zx / sy
    e = c * zy / sy
    f = origin[1] + (-s * (vx - pos[0]) + c * (vy - pos[1])) / sy
    layer = img.transform(canvas.size, Image.AFFINE, (a, b, cc, d, e, f), resample=Image.NEAREST)
    canvas.alpha_composite(layer)


def draw_robot(canvas, A, facing, ext=False, swing=0.0, frame=1, held=True, cabin_tilt=0.0):
    sgn = 1 if facing == "right" else -1
    order = ["arm-inner", "body", "cabin", "tread", "package", "arm-outer"]
    for name in order:
        if name == "package":
            if held:
                place(canvas, A("airdrop.png"), HELD[facing])
            continue
        origin, off_r, off_l = ROBOT_PARTS[name]
        off = off_r if facing == "right" else off_l
        pos = (ANCHOR[0] + off[0], ANCHOR[1] + off[1])
        if name.startswith("arm"):
            fname = "robot-%s%s.png" % (name, "-ext" if ext else "")
            rot = (4.6 if ext else swing) * sgn
        elif name == "tread":
            fname, rot = "robot-tread%d.png" % frame, 0.0
        elif name == "cabin":
            fname, rot = "robot-cabin.png", cabin_tilt * sgn
        else:
            fname, rot = "robot-body.png", 0.0
        place(canvas, A(fname), pos, origin, (0.75 * sgn, 0.75), rot)


def planet(A, facing="right", stage=0, sky_x=0, land_x=-2550, robot=True, ext=False, held=True, tower=True):
    sky_t = [None, (128, 128, 255), (1, 1, 255)][stage]
    land_t = [None, (128, 255, 128), (1, 255, 1)][stage]
    cv = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    place(cv, A("sky-prelim.png"), (sky_x, 0), tint=sky_t)
    place(cv, A("parallax-prelim.png"), (land_x, 0), tint=land_t)
    place(cv, A("landscape-prelim.png"), (land_x, 0), tint=land_t)
    if tower:
        place(cv, A("tower-5g.png"), (200, 45))
    if not held:
        place(cv, A("airdrop.png"), (470, 190))
    if robot:
        draw_robot(cv, A, facing, ext=ext, held=held)
    return cv


def machines_row(A):
    cv = planet(A, robot=False, tower=False)
    x = 4
    for name in ("tower-5g", "mach-oxygen", "mach-solar", "mach-vapor", "mach-incinerator", "mach-toxic", "mach-planter"):
        img = A(name + ".png")
        place(cv, img, (x, 45))
        x += img.width - 22
    return cv


def menu(A):
    cv = planet(A)
    panel = Image.new("RGBA", (400, 250), (255, 255, 255, 255))
    cv.alpha_composite(panel, (100, 70))
    icons = ["oxygenizer-icon", "solar-panel-icon", "vaporizer-icon", "trashincinerator-icon", "toxic-waste-icon", "planter-icon"]
    spots = [(125, 80), (245, 80), (365, 80), (125, 200), (245, 200), (365, 200)]
    locked = {2, 4, 5}
    for i, (name, pos) in enumerate(zip(icons, spots)):
        place(cv, A(name + ".png"), pos, scale=(0.4287, 0.4297), tint=(128, 128, 128, 86) if i in locked else None)
    place(cv, A("Selector-icon.png"), (spots[1][0] - 2.5, spots[1][1] - 2.5))
    return cv


def descent(A, package_y=-1200):
    view = (-1725.0, -2668.0, 6000.0 / W, 3000.0 / H)  # a 6000x3000 view on the 600x337 window
    cv = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    place(cv, A("space.png"), (-2550, -3550), scale=(30, 30), view=view)
    place(cv, A("parallax-prelim.png"), (-2550, 0), view=view)
    place(cv, A("landscape-prelim.png"), (-2550, 0), view=view)
    place(cv, A("mothership.png"), (0, -2300), scale=(3, 3), view=view)
    place(cv, A("airdrop.png"), (200, package_y), view=view)
    return cv


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--out", default="/tmp/preview")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    A = Assets(args.assets)

    def save(img, name, zoom=1):
        if zoom != 1:
            img = img.resize((img.width * zoom, img.height * zoom), Image.NEAREST)
        img.convert("RGB").save(os.path.join(args.out, name))
        print("wrote", os.path.join(args.out, name))

    save(planet(A, "right"), "planet-right.png")
    save(planet(A, "left"), "planet-left.png")
    save(planet(A, "right", ext=True, held=False), "planet-right-ext.png")
    save(planet(A, "left", ext=True, held=False), "planet-left-ext.png")
    robot_r = planet(A, "right").crop((140, 80, 460, 270))
    robot_l = planet(A, "left").crop((140, 80, 460, 270))
    both = Image.new("RGBA", (640, 190))
    both.paste(robot_r, (0, 0))
    both.paste(robot_l, (320, 0))
    save(both, "robot-closeup.png", zoom=2)
    stages = Image.new("RGBA", (W, H * 3 + 8), (0, 0, 0, 255))
    for s in range(3):
        stages.paste(planet(A, "right", stage=s, sky_x=-200 * s, land_x=-2550 - 500 * s), (0, s * (H + 4)))
    save(stages, "tint-stages.png")
    save(machines_row(A), "machines.png")
    save(menu(A), "menu.png")
    save(descent(A), "descent.png", zoom=2)
    for name in ("title-prelim", "intro-prelim"):
        cv = planet(A, robot=False, tower=False)
        cv.alpha_composite(A(name + ".png"))
        save(cv, name + ".png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
