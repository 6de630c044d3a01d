#!/usr/bin/env python3
"""Regenerate every asset file the game loads.

Usage (from the repository root):

    python3 tools/gen_assets.py                 # rewrite assets/ and packaging/icons/
    python3 tools/gen_assets.py --out DIR       # write the same tree under DIR instead
    python3 tools/gen_assets.py --only images   # one group: images, font, sound, icons

Everything is drawn or synthesised from code with fixed seeds, so two runs give
byte-identical files (same Debian packages assumed). Needs python3-numpy,
python3-pil, python3-fonttools and vorbis-tools (oggenc); see tools/README.md.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def _ensure_modules():
    """Re-run under Debian's /usr/bin/python3 when another python3 on PATH lacks the modules."""
    try:
        import numpy  # noqa: F401
        import PIL  # noqa: F401
        import fontTools  # noqa: F401
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
            os.execv(system, [system] + sys.argv)
        raise


_ensure_modules()
sys.path.insert(0, HERE)

from tesmar_art import audio, icons, machines, pixelfont, robot, scenery, screens  # noqa: E402
from tesmar_art.draw import save_png  # noqa: E402


def image_jobs():
    """(relative path, function returning a PIL image)."""
    jobs = [
        ("assets/images/sky-prelim.png", scenery.sky),
        ("assets/images/parallax-prelim.png", scenery.hills),
        ("assets/images/landscape-prelim.png", scenery.landscape),
        ("assets/images/space.png", scenery.space),
        ("assets/images/mothership.png", scenery.mothership),
        ("assets/images/robot-body.png", robot.body),
        ("assets/images/robot-cabin.png", robot.cabin),
        ("assets/images/robot-arm-outer.png", lambda: robot.arm("retracted", inner=False)),
        ("assets/images/robot-arm-outer-ext.png", lambda: robot.arm("extended", inner=False)),
        ("assets/images/robot-arm-inner.png", lambda: robot.arm("retracted", inner=True)),
        ("assets/images/robot-arm-inner-ext.png", lambda: robot.arm("extended", inner=True)),
        ("assets/images/airdrop.png", robot.airdrop),
        ("assets/images/Selector-icon.png", machines.selector),
        ("assets/images/title-prelim.png", screens.title),
        ("assets/images/intro-prelim.png", screens.intro),
    ]
    for i in range(3):
        jobs.append(("assets/images/robot-tread%d.png" % (i + 1), lambda i=i: robot.tread(i)))
    for name, fn in machines.MACHINES:
        jobs.append(("assets/images/%s.png" % name, fn))
    for name, machine in machines.ICONS:
        jobs.append(("assets/images/%s.png" % name, lambda m=machine: machines.icon(m)))
    return jobs


def write_images(out):
    for rel, fn in image_jobs():
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        save_png(fn(), path)
        print("wrote", rel)


def write_icons(out):
    for size in icons.SIZES:
        rel = "packaging/icons/hicolor/%dx%d/apps/tesmar.png" % (size, size)
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        save_png(icons.app_icon(size), path)
        print("wrote", rel)


def write_font(out):
    rel = "assets/font/Minecraft.ttf"
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pixelfont.build_ttf(path)
    print("wrote", rel)


def write_sound(out):
    d = os.path.join(out, "assets/sound")
    os.makedirs(d, exist_ok=True)
    audio.write_music(os.path.join(d, "bksong.ogg"))
    print("wrote assets/sound/bksong.ogg")
    audio.write_powerup(os.path.join(d, "Powerup7.wav"))
    print("wrote assets/sound/Powerup7.wav")


GROUPS = {"images": write_images, "icons": write_icons, "font": write_font, "sound": write_sound}


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=ROOT, help="root of the tree to write (default: the repository)")
    ap.add_argument("--only", choices=sorted(GROUPS), action="append", help="generate only this group (repeatable)")
    args = ap.parse_args(argv)
    os.environ.setdefault("SOURCE_DATE_EPOCH", "1704067200")
    for name in args.only or ["font", "images", "icons", "sound"]:
        GROUPS[name](args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
