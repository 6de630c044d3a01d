#!/usr/bin/env python3
"""Check every asset file the game loads: presence, decoding, sizes and the geometry the game relies on.

Usage (from the repository root):

    python3 tools/check_assets.py            # check the committed files
    python3 tools/check_assets.py --regen    # also regenerate into a temp dir and compare bytes
                                             # (finds assets that are stale or not reproducible)

Prints one line per check and ends with "N passed, N failed"; exits 1 on any failure.
Needs python3-numpy, python3-pil, python3-fonttools and vorbis-tools (oggdec).
"""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile
import traceback
import wave
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

try:
    import numpy as np
    from fontTools.ttLib import TTFont
    from PIL import Image, ImageFont
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

sys.path.insert(0, HERE)
import preview_assets as pv  # noqa: E402

GROUND_Y = 262
SCREEN = (600, 337)
MACHINES = ["tower-5g", "mach-oxygen", "mach-planter", "mach-solar", "mach-toxic", "mach-incinerator", "mach-vapor"]
ICONS = ["oxygenizer-icon", "solar-panel-icon", "vaporizer-icon", "trashincinerator-icon", "toxic-waste-icon", "planter-icon"]
ALTERNATES = [  # a sprite keeps the texture rect of its first image: alternates must match it
    ["robot-tread1", "robot-tread2", "robot-tread3"],
    ["robot-arm-inner", "robot-arm-inner-ext"],
    ["robot-arm-outer", "robot-arm-outer-ext"],
]
ICON_SIZES = (48, 64, 128, 256)

IMAGES = (
    ["sky-prelim", "parallax-prelim", "landscape-prelim", "space", "mothership", "airdrop", "robot-body",
     "robot-cabin", "Selector-icon", "title-prelim", "intro-prelim"]
    + [n for group in ALTERNATES for n in group] + MACHINES + ICONS
)
OTHER_FILES = [
    "assets/font/Minecraft.ttf", "assets/font/LICENSE.txt", "assets/sound/bksong.ogg",
    "assets/sound/Powerup7.wav", "assets/LICENSE.txt",
] + ["packaging/icons/hicolor/%dx%d/apps/tesmar.png" % (s, s) for s in ICON_SIZES]

# name -> (exact width or (min, max), exact height or (min, max), must be fully opaque)
SIZES = {
    "sky-prelim": ((991, 2048), 337, True),
    "parallax-prelim": (8192, 337, False),
    "landscape-prelim": (8192, 337, False),
    "space": ((228, 512), (130, 512), True),
    "mothership": ((300, 500), (60, 140), False),
    "airdrop": ((40, 120), 72, False),
    "robot-body": (256, 256, False),
    "Selector-icon": ((110, 120), (110, 120), False),
    "title-prelim": (600, 337, False),
    "intro-prelim": (600, 337, False),
}
SIZES.update({m: ((60, 200), 217, False) for m in MACHINES})
SIZES.update({i: (256, 256, False) for i in ICONS})


class Ctx:
    def __init__(self, root):
        self.root = root
        self.images = {}

    def path(self, rel):
        return os.path.join(self.root, rel)

    def img(self, name):
        if name not in self.images:
            self.images[name] = Image.open(self.path("assets/images/%s.png" % name))
            self.images[name].load()
        return self.images[name]

    def alpha(self, name):
        return np.asarray(self.img(name).convert("RGBA"))[..., 3]


def _in(value, want):
    return want[0] <= value <= want[1] if isinstance(want, tuple) else value == want


# ---------------------------------------------------------------- checks

def check_files_present(c):
    missing = [n for n in IMAGES if not os.path.isfile(c.path("assets/images/%s.png" % n))]
    missing += [p for p in OTHER_FILES if not os.path.isfile(c.path(p))]
    assert not missing, "missing: %s" % ", ".join(missing)


def check_images_decode_rgba(c):
    bad = []
    for n in IMAGES:
        im = c.img(n)
        if im.format != "PNG" or im.mode != "RGBA":
            bad.append("%s is %s %s" % (n, im.format, im.mode))
    assert not bad, "; ".join(bad)


def check_image_sizes(c):
    bad = []
    for n, (w, h, opaque) in SIZES.items():
        im = c.img(n)
        if not (_in(im.width, w) and _in(im.height, h)):
            bad.append("%s is %dx%d, wants %s x %s" % (n, im.width, im.height, w, h))
        if opaque and c.alpha(n).min() < 255:
            bad.append("%s has transparent pixels" % n)
    assert not bad, "; ".join(bad)


def check_alternate_images_match(c):
    bad = []
    for group in ALTERNATES:
        sizes = {n: c.img(n).size for n in group}
        if len(set(sizes.values())) != 1:
            bad.append(str(sizes))
    assert not bad, "; ".join(bad)


def check_ground_line(c):
    """The ground is opaque from row 262 down in every column; at most 2 px of bumps above it."""
    a = c.alpha("landscape-prelim")
    holes = np.where((a[GROUND_Y:] < 255).any(axis=0))[0]
    assert holes.size == 0, "ground not opaque below %d at columns %s..." % (GROUND_Y, holes[:5])
    above = np.where((a[: GROUND_Y - 2] > 0).any(axis=0))[0]
    assert above.size == 0, "ground pixels above row %d at columns %s..." % (GROUND_Y - 2, above[:5])


def check_hills_span_layer(c):
    """Hills reach the bottom in every column (the descent view shows the whole width) and leave sky above."""
    a = c.alpha("parallax-prelim")
    gaps = np.where(a[-1] < 255)[0]
    assert gaps.size == 0, "hills missing at columns %s..." % gaps[:5]
    assert (a[:100] == 0).all(), "hills reach into the top 100 rows"
    top = np.argmax(a > 0, axis=0)
    assert top.max() < GROUND_Y, "some hills never rise above the ground line"


def check_machines_stand_on_ground(c):
    bad = []
    for n in MACHINES + ["airdrop"]:
        a = c.alpha(n)
        if (a[-1] == 255).sum() < a.shape[1] // 3:
            bad.append("%s: bottom row less than a third filled (floating?)" % n)
    assert not bad, "; ".join(bad)


def check_tread_contact_row(c):
    """Texture row 229 is the lowest track row: with the origin at row 230 the track meets y 262."""
    for n in ALTERNATES[0]:
        a = c.alpha(n)
        rows = np.where((a > 0).any(axis=1))[0]
        assert rows.max() == 229, "%s lowest opaque row is %d" % (n, rows.max())
        assert a[229, 117] == 255, "%s: no track under its origin column 117" % n
    frames = [np.asarray(c.img(n).convert("RGBA")) for n in ALTERNATES[0]]
    assert not any((frames[0] == f).all() for f in frames[1:]), "tread frames are identical (no animation)"


def _robot_masks(c, facing, ext=False):
    """Per part: a boolean screen mask of the part drawn like the game does."""
    out = {}
    sgn = 1 if facing == "right" else -1
    A = pv.Assets(c.path("assets"))
    for name, (origin, off_r, off_l) in pv.ROBOT_PARTS.items():
        off = off_r if facing == "right" else off_l
        pos = (pv.ANCHOR[0] + off[0], pv.ANCHOR[1] + off[1])
        fname = {"tread": "robot-tread1.png", "body": "robot-body.png", "cabin": "robot-cabin.png"}.get(name)
        rot = 0.0
        if fname is None:
            fname = "robot-%s%s.png" % (name, "-ext" if ext else "")
            rot = 4.586722 * sgn if ext else 0.0
        cv = Image.new("RGBA", SCREEN, (0, 0, 0, 0))
        pv.place(cv, A(fname), pos, origin, (0.75 * sgn, 0.75), rot)
        out[name] = np.asarray(cv)[..., 3] > 0
    return out


def _connected(mask):
    """True when the mask is one 8-connected blob."""
    ys, xs = np.nonzero(mask)
    if ys.size == 0:
        return False
    seen = np.zeros_like(mask)
    q = deque([(ys[0], xs[0])])
    seen[ys[0], xs[0]] = True
    h, w = mask.shape
    while q:
        y, x = q.popleft()
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                ny, nx = y + dy, x + dx
                if 0 <= ny < h and 0 <= nx < w and mask[ny, nx] and not seen[ny, nx]:
                    seen[ny, nx] = True
                    q.append((ny, nx))
    return bool(seen[mask].all())


def check_robot_assembles(c):
    """Body, cabin, tread and outer arm meet as one robot in both facings and both arm poses."""
    for facing in ("right", "left"):
        for ext in (False, True):
            m = _robot_masks(c, facing, ext)
            for a, b in (("body", "cabin"), ("body", "tread"), ("cabin", "arm-outer")):
                assert (m[a] & m[b]).any(), "%s and %s do not touch (facing %s, ext=%s)" % (a, b, facing, ext)
            whole = m["body"] | m["cabin"] | m["tread"] | m["arm-outer"]
            assert _connected(whole), "robot falls apart (facing %s, ext=%s)" % (facing, ext)
            bottom = np.where(m["tread"].any(axis=1))[0].max()
            assert bottom == GROUND_Y - 1, "tread bottom on screen row %d, wants %d" % (bottom, GROUND_Y - 1)


def check_arms_hold_package(c):
    """The retracted outer arm lies over the held box and ends near it, facing either way."""
    for facing, x0 in (("right", 370), ("left", 160)):
        m = _robot_masks(c, facing)["arm-outer"]
        box = np.zeros_like(m)
        box[169:241, x0 : x0 + 72] = True
        on_box = (m & box).sum()
        assert on_box >= 150, "outer arm covers only %d px of the box facing %s" % (on_box, facing)
        cols = np.where(m.any(axis=0))[0]
        reach = cols.max() - (x0 + 72) if facing == "right" else x0 - cols.min()
        assert reach <= 6, "arm reaches %d px past the box's far side facing %s" % (reach, facing)
        rows = np.where(m.any(axis=1))[0]
        assert rows.max() < 241, "arm hangs below the box facing %s" % facing


def check_icons_opaque(c):
    """Locked icons are multiplied by (128,128,128,86): they only look dimmed if the icon itself is opaque."""
    bad = [n for n in ICONS if (c.alpha(n) == 255).mean() < 0.85]
    assert not bad, "mostly transparent icons: %s" % bad


def check_selector_frame(c):
    a = c.alpha("Selector-icon")
    n = a.shape[0]
    assert (a[22 : n - 22, 22 : n - 22] == 0).all(), "selector is not see-through in the middle"
    for side in (a[:4, :], a[-4:, :], a[:, :4], a[:, -4:]):
        assert (side == 255).all(), "selector frame has gaps or is thinner than 4 px"


def check_mothership_bay(c):
    """The package drops from image x 66.7..90.7 at the bottom: the hull must reach down there."""
    a = c.alpha("mothership")
    h = a.shape[0]
    assert (a[h - 3 :, 67:91] == 255).all(), "no bay under the drop point"


def check_recovered_colours(c):
    """Blue channel of the sky and green channel of the land are the healed planet: bright, not black."""
    sky = np.asarray(c.img("sky-prelim").convert("RGBA")).astype(float)
    b = sky[..., 2]
    assert b.min() >= 80, "recovered sky too dark (min blue %d)" % b.min()
    assert b[200:262].mean() > b[:40].mean() + 40, "recovered sky is not lighter toward the horizon"
    assert (sky[..., 0] + sky[..., 1]).mean() / 2 > b.mean(), "start sky is not warmer than blue (not toxic)"
    for n in ("landscape-prelim", "parallax-prelim"):
        im = np.asarray(c.img(n).convert("RGBA")).astype(float)
        solid = im[..., 3] == 255
        g = im[..., 1][solid]
        assert g.mean() >= 90, "%s recovered land too dark (mean green %.0f)" % (n, g.mean())
        r = im[..., 0][solid]
        assert r.mean() > g.mean(), "%s start colours are not dead/brown (red <= green)" % n


def check_font(c):
    path = c.path("assets/font/Minecraft.ttf")
    f = TTFont(path)
    cmap = f.getBestCmap()
    missing = [chr(i) for i in range(32, 127) if i not in cmap]
    assert not missing, "font misses %r" % "".join(missing)
    assert "glyf" in f, "font has no TrueType outlines"
    upem = f["head"].unitsPerEm
    hh = f["hhea"]
    line = (hh.ascent - hh.descent + hh.lineGap) * 16.0 / upem
    assert 20 <= line <= 24, "line spacing at 16 px is %.1f, wants about 22" % line
    ft = ImageFont.truetype(path, 16)
    limits = [("Mission Successful: You Kept it Alive!", 355), ("Radiation", 90), ("Moisture", 90),
              ("Oxygen", 90), ("Energy", 90)]
    for text, limit in limits:
        w = ft.getlength(text)
        assert w <= limit, "%r is %.0f px wide at 16 px (limit %d)" % (text, w, limit)
    ink = ft.getmask("A")
    assert ink.size[1] >= 10, "glyphs render too small at 16 px"


def _read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2, "not 16-bit"
        a = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(float) / 32768.0
        return a.reshape(-1, w.getnchannels()), w.getframerate()


def _dbfs(x):
    return 20 * np.log10(max(x, 1e-12))


def check_music(c):
    path = c.path("assets/sound/bksong.ogg")
    with open(path, "rb") as fh:
        head = fh.read(64)
    assert head[:4] == b"OggS" and b"vorbis" in head, "not an Ogg Vorbis file"
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "song.wav")
        subprocess.run(["oggdec", "--quiet", "-o", wav, path], check=True)
        a, rate = _read_wav(wav)
    secs = a.shape[0] / rate
    assert secs >= 30, "tune is only %.1f s" % secs
    peak = _dbfs(np.abs(a).max())
    rms = _dbfs(np.sqrt((a ** 2).mean()))
    assert -1.6 <= peak <= -0.5, "peak %.2f dBFS, wants about -1" % peak
    assert rms >= -16, "too quiet / not dense: RMS %.1f dBFS" % rms
    # Seamless loop: the jump and the bend across the seam are ordinary for this signal.
    step = np.abs(np.diff(a, axis=0))
    bend = np.abs(a[2:] - 2 * a[1:-1] + a[:-2])
    seam_step = np.abs(a[0] - a[-1]).max()
    seam_bend = max(np.abs(a[0] - 2 * a[-1] + a[-2]).max(), np.abs(a[1] - 2 * a[0] + a[-1]).max())
    assert seam_step <= np.percentile(step, 99), "click at the loop point: jump %.3f" % seam_step
    assert seam_bend <= np.percentile(bend, 99), "click at the loop point: bend %.3f" % seam_bend


def check_pickup_sound(c):
    a, rate = _read_wav(c.path("assets/sound/Powerup7.wav"))
    secs = a.shape[0] / rate
    assert 0.3 <= secs <= 0.8, "cue lasts %.2f s" % secs
    peak = _dbfs(np.abs(a).max())
    assert -1.6 <= peak <= -0.5, "peak %.2f dBFS, wants about -1" % peak
    assert np.abs(a[:8]).max() < 0.05 and np.abs(a[-8:]).max() < 0.05, "cue starts or ends with a click"


def check_packaging_icons(c):
    for s in ICON_SIZES:
        im = Image.open(c.path("packaging/icons/hicolor/%dx%d/apps/tesmar.png" % (s, s)))
        assert im.size == (s, s) and im.mode == "RGBA", "icon %d is %s %s" % (s, im.size, im.mode)


def check_licences(c):
    for rel in ("assets/LICENSE.txt", "assets/font/LICENSE.txt"):
        with open(c.path(rel), encoding="utf-8") as fh:
            text = fh.read()
        assert "CC0" in text and "gen_assets.py" in text, "%s does not state the licence and the generator" % rel


CHECKS = [
    check_files_present,
    check_images_decode_rgba,
    check_image_sizes,
    check_alternate_images_match,
    check_ground_line,
    check_hills_span_layer,
    check_machines_stand_on_ground,
    check_tread_contact_row,
    check_robot_assembles,
    check_arms_hold_package,
    check_icons_opaque,
    check_selector_frame,
    check_mothership_bay,
    check_recovered_colours,
    check_font,
    check_music,
    check_pickup_sound,
    check_packaging_icons,
    check_licences,
]


def check_regenerates_identically(c):
    """Regenerating gives the committed bytes (assets are current and the generator is deterministic)."""
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(HERE, "gen_assets.py"), "--out", tmp], check=True,
                       stdout=subprocess.DEVNULL)
        differ = []
        for dirpath, _, files in os.walk(tmp):
            for f in files:
                rel = os.path.relpath(os.path.join(dirpath, f), tmp)
                if not os.path.isfile(c.path(rel)) or not filecmp.cmp(os.path.join(tmp, rel), c.path(rel), shallow=False):
                    differ.append(rel)
    assert not differ, "differs from a fresh run: %s" % ", ".join(sorted(differ))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=ROOT, help="tree holding assets/ and packaging/")
    ap.add_argument("--regen", action="store_true", help="also regenerate and compare bytes")
    args = ap.parse_args(argv)
    c = Ctx(args.root)
    checks = CHECKS + ([check_regenerates_identically] if args.regen else [])
    passed = failed = 0
    for fn in checks:
        name = fn.__name__[len("check_"):]
        try:
            fn(c)
        except Exception as e:  # report and go on with the other checks
            failed += 1
            msg = str(e) if isinstance(e, AssertionError) else traceback.format_exc(limit=2).strip()
            print("FAIL %s: %s" % (name, msg))
        else:
            passed += 1
            print("ok   %s" % name)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
