"""The game's pixel font: glyph bitmaps, a TrueType builder and a bitmap text renderer.

Every glyph is drawn on a grid of "font pixels". Rows 0..6 stand above the
baseline (row 6 sits on it), rows 7 and 8 hang below it (descenders). A glyph's
advance is its bitmap width plus one empty column.

In the TrueType file one font pixel is 128 units and the em is 1024 units, so
at a character size of 16 px every font pixel covers exactly 2x2 screen pixels.
"""

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from PIL import Image

UNITS_PER_EM = 1024
PIXEL = 128  # font units per font pixel
ROWS_ABOVE = 7  # rows 0..6 are above the baseline
ASCENT_PX = 8  # hhea/OS2 ascender, in font pixels
DESCENT_PX = 2  # hhea/OS2 descender (positive number), in font pixels
LINE_GAP_PX = 1  # 8 + 2 + 1 = 11 font pixels = 1.375 em
# The game draws its stat labels with the first line's top at y 15 while the bars they
# name start at y 4, 22 px apart. Lifting every outline 5 font pixels (10 screen pixels at
# size 16) above the usual baseline centres each label on its bar; the line spacing, which
# comes from the metrics above, stays 22 px.
BASELINE_RAISE_PX = 5

FAMILY = "Tesmar Pixel"
VERSION = "1.000"

# Rows are separated by spaces; '#' is ink. Glyphs with fewer than 7 rows are
# not allowed; rows 7 and 8 are optional descender rows.
GLYPHS = {
    " ": ".. .. .. .. .. .. ..",
    "!": "# # # # # . #",
    '"': "#.# #.# ... ... ... ... ...",
    "#": "..... .#.#. ##### .#.#. ##### .#.#. .....",
    "$": "..#.. .#### #.#.. .###. ..#.# ####. ..#..",
    "%": "##..# ##..# ...#. ..#.. .#... #..## #..##",
    "&": ".##.. #..#. .##.. .#... #.#.# #..#. .##.#",
    "'": "# # . . . . .",
    "(": "..# .#. #.. #.. #.. .#. ..#",
    ")": "#.. .#. ..# ..# ..# .#. #..",
    "*": "..... ..#.. #.#.# .###. #.#.# ..#.. .....",
    "+": "..... ..#.. ..#.. ##### ..#.. ..#.. .....",
    ",": ".. .. .. .. .. .# .# #.",
    "-": ".... .... .... #### .... .... ....",
    ".": ". . . . . . #",
    "/": "....# ...#. ...#. ..#.. .#... .#... #....",
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.",
    "1": ".#. ##. .#. .#. .#. .#. ###",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####",
    "3": ".###. #...# ....# ..##. ....# #...# .###.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": "..##. .#... #.... ####. #...# #...# .###.",
    "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.",
    "9": ".###. #...# #...# .#### ....# ...#. .##..",
    ":": ". . # . . # .",
    ";": ".. .. .# .. .. .# .# #.",
    "<": "...# ..#. .#.. #... .#.. ..#. ...#",
    "=": ".... .... #### .... #### .... ....",
    ">": "#... .#.. ..#. ...# ..#. .#.. #...",
    "?": ".###. #...# ....# ...#. ..#.. ..... ..#..",
    "@": ".###. #...# #.### #.#.# #.### #.... .###.",
    "A": ".###. #...# #...# ##### #...# #...# #...#",
    "B": "####. #...# #...# ####. #...# #...# ####.",
    "C": ".###. #...# #.... #.... #.... #...# .###.",
    "D": "####. #...# #...# #...# #...# #...# ####.",
    "E": "##### #.... #.... ####. #.... #.... #####",
    "F": "##### #.... #.... ####. #.... #.... #....",
    "G": ".###. #...# #.... #.### #...# #...# .####",
    "H": "#...# #...# #...# ##### #...# #...# #...#",
    "I": "### .#. .#. .#. .#. .#. ###",
    "J": "....# ....# ....# ....# #...# #...# .###.",
    "K": "#...# #..#. #.#.. ##... #.#.. #..#. #...#",
    "L": "#.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #.#.# #...# #...# #...#",
    "N": "#...# ##..# #.#.# #..## #...# #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# .###.",
    "P": "####. #...# #...# ####. #.... #.... #....",
    "Q": ".###. #...# #...# #...# #.#.# #..#. .##.#",
    "R": "####. #...# #...# ####. #.#.. #..#. #...#",
    "S": ".#### #.... #.... .###. ....# ....# ####.",
    "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# .###.",
    "V": "#...# #...# #...# #...# .#.#. .#.#. ..#..",
    "W": "#...# #...# #...# #.#.# #.#.# ##.## #...#",
    "X": "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",
    "Z": "##### ....# ...#. ..#.. .#... #.... #####",
    "[": "### #.. #.. #.. #.. #.. ###",
    "\\": "#.... .#... .#... ..#.. ...#. ...#. ....#",
    "]": "### ..# ..# ..# ..# ..# ###",
    "^": "..#.. .#.#. #...# ..... ..... ..... .....",
    "_": "..... ..... ..... ..... ..... ..... ..... #####",
    "`": "#. .# .. .. .. .. ..",
    "a": ".... .... .### ...# .### #..# .###",
    "b": "#... #... ###. #..# #..# #..# ###.",
    "c": ".... .... .### #... #... #... .###",
    "d": "...# ...# .### #..# #..# #..# .###",
    "e": ".... .... .##. #..# #### #... .###",
    "f": ".## #.. ### #.. #.. #.. #..",
    "g": ".... .... .### #..# #..# #..# .### ...# ###.",
    "h": "#... #... ###. #..# #..# #..# #..#",
    "i": "# . # # # # #",
    "j": "..# ... ..# ..# ..# ..# ..# ..# ##.",
    "k": "#... #... #..# #.#. ##.. #.#. #..#",
    "l": "#. #. #. #. #. #. .#",
    "m": "..... ..... ####. #.#.# #.#.# #.#.# #.#.#",
    "n": ".... .... ###. #..# #..# #..# #..#",
    "o": ".... .... .##. #..# #..# #..# .##.",
    "p": ".... .... ###. #..# #..# #..# ###. #... #...",
    "q": ".... .... .### #..# #..# #..# .### ...# ...#",
    "r": ".... .... #.## ##.. #... #... #...",
    "s": ".... .... .### #... .##. ...# ###.",
    "t": ".#. .#. ### .#. .#. .#. ..#",
    "u": ".... .... #..# #..# #..# #..# .###",
    "v": "..... ..... #...# #...# .#.#. .#.#. ..#..",
    "w": "..... ..... #...# #...# #.#.# #.#.# .#.#.",
    "x": "..... ..... #...# .#.#. ..#.. .#.#. #...#",
    "y": ".... .... #..# #..# #..# #..# .### ...# ###.",
    "z": ".... .... #### ...# .##. #... ####",
    "{": "..## .#.. .#.. #... .#.. .#.. ..##",
    "|": "# # # # # # # # #",
    "}": "##.. ..#. ..#. ...# ..#. ..#. ##..",
    "~": "..... ..... .#... #.#.# ...#. ..... .....",
}

NOTDEF = "#### #..# #..# #..# #..# #..# ####"


def glyph_rows(ch):
    """Return the glyph's rows (7 or 9 strings of equal width)."""
    rows = GLYPHS[ch].split(" ")
    if ch == " ":
        return [".."] * 7
    return rows


def glyph_width(ch):
    return len(glyph_rows(ch)[0])


def advance_px(ch):
    """Horizontal advance in font pixels."""
    return glyph_width(ch) + 1


def text_width_px(text):
    """Width of a line in font pixels (without the trailing empty column)."""
    if not text:
        return 0
    return sum(advance_px(c) for c in text) - 1


def _rectangles(rows):
    """Split a glyph bitmap into rectangles (x, y_top_row, w, h) in font pixels.

    Runs of ink in a row are merged with identical runs in the rows below, so
    the outline needs few contours and no two rectangles overlap.
    """
    runs = []  # (row, x0, x1)
    for r, row in enumerate(rows):
        x = 0
        while x < len(row):
            if row[x] == "#":
                x0 = x
                while x < len(row) and row[x] == "#":
                    x += 1
                runs.append((r, x0, x))
            else:
                x += 1
    rects = []
    open_rects = {}  # (x0, x1) -> [x0, top, w, h]
    for r in range(len(rows)):
        this_row = {(x0, x1) for (rr, x0, x1) in runs if rr == r}
        for key in list(open_rects):
            if key in this_row:
                open_rects[key][3] += 1
                this_row.discard(key)
            else:
                rects.append(tuple(open_rects.pop(key)))
        for (x0, x1) in sorted(this_row):
            open_rects[(x0, x1)] = [x0, r, x1 - x0, 1]
    rects.extend(tuple(v) for v in open_rects.values())
    return sorted(rects, key=lambda t: (t[1], t[0]))


def _draw_glyph(rows):
    pen = TTGlyphPen(None)
    for (x, top, w, h) in _rectangles(rows):
        # Font units: y up, baseline at 0; row r covers (6 - r)..(7 - r) pixels.
        x0 = x * PIXEL
        x1 = (x + w) * PIXEL
        y1 = (ROWS_ABOVE + BASELINE_RAISE_PX - top) * PIXEL
        y0 = (ROWS_ABOVE + BASELINE_RAISE_PX - top - h) * PIXEL
        # Clockwise (TrueType outer contour): up the left, right along the top, down the right.
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.glyph()


def glyph_name(ch):
    return "uni%04X" % ord(ch) if ch != " " else "space"


def build_ttf(path):
    """Write the TrueType font (printable ASCII 32..126 plus .notdef)."""
    chars = [chr(c) for c in range(32, 127)]
    order = [".notdef"] + [glyph_name(c) for c in chars]
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(c): glyph_name(c) for c in chars})
    glyphs = {".notdef": _draw_glyph(NOTDEF.split(" "))}
    metrics = {".notdef": (5 * PIXEL, 0)}
    for c in chars:
        glyphs[glyph_name(c)] = _draw_glyph(glyph_rows(c) if c != " " else [])
        metrics[glyph_name(c)] = (advance_px(c) * PIXEL, 0)
    fb.setupGlyf(glyphs)
    # lsb must match each glyph's xMin for a tidy hmtx.
    glyf = fb.font["glyf"]
    for name in order:
        g = glyf[name]
        lsb = getattr(g, "xMin", 0) if g.numberOfContours else 0
        metrics[name] = (metrics[name][0], lsb)
    fb.setupHorizontalMetrics(metrics)
    ascent = ASCENT_PX * PIXEL
    descent = DESCENT_PX * PIXEL
    gap = LINE_GAP_PX * PIXEL
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=gap)
    fb.setupNameTable(
        {
            "familyName": FAMILY,
            "styleName": "Regular",
            "uniqueFontIdentifier": FAMILY + " Regular " + VERSION,
            "fullName": FAMILY + " Regular",
            "psName": "TesmarPixel-Regular",
            "version": "Version " + VERSION,
            "copyright": "Copyright (c) the Tesmar - Orvelle developers (TEAM DRENN)",
            "licenseDescription": "CC0 1.0 Universal: no rights reserved, see LICENSE.txt beside the font",
            "licenseInfoURL": "https://creativecommons.org/publicdomain/zero/1.0/",
            "designer": "TEAM DRENN",
        }
    )
    fb.setupOS2(
        version=4,
        sTypoAscender=ascent,
        sTypoDescender=-descent,
        sTypoLineGap=gap,
        usWinAscent=ascent,
        usWinDescent=descent,
        sxHeight=5 * PIXEL,
        sCapHeight=7 * PIXEL,
        achVendID="DREN",
        fsType=0,
        fsSelection=0x40 | 0x80,  # REGULAR | USE_TYPO_METRICS
        usFirstCharIndex=32,
        usLastCharIndex=126,
    )
    fb.setupPost(isFixedPitch=0, underlinePosition=-PIXEL, underlineThickness=PIXEL)
    fb.setupHead(unitsPerEm=UNITS_PER_EM, fontRevision=1.0, created=0, modified=0)
    fb.font["head"].created = 3786825600  # 2024-01-01 in seconds since 1904
    fb.font["head"].modified = 3786825600
    # Ask for unhinted grayscale at every size: the outlines already sit on the pixel grid.
    from fontTools.ttLib import newTable

    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0x000A}
    fb.font["gasp"] = gasp
    fb.save(path)


def render_text(text, scale=1, color=(255, 255, 255, 255)):
    """Render one line with the bitmap glyphs into a new RGBA image.

    The image is (text_width_px * scale) wide and 9 * scale tall; row 6 of the
    glyphs (the baseline row) is at y = 6 * scale.
    """
    w = max(1, text_width_px(text) * scale)
    img = Image.new("RGBA", (w, 9 * scale), (0, 0, 0, 0))
    px = img.load()
    x = 0
    for ch in text:
        rows = glyph_rows(ch) if ch in GLYPHS else NOTDEF.split(" ")
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if v == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            px[(x + c) * scale + dx, r * scale + dy] = color
        x += len(rows[0]) + 1
    return img
