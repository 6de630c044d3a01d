"""Makes the Windows icon (.ico) of tesmar.exe from the generated desktop icons.

    python3 make_ico.py OUT.ico ICON.png...

Windows picks the size it needs: 16 and 32 px for title bars, lists and the taskbar,
48 and up for Explorer's views. The 16 and 32 px images are scaled down from the
largest PNG; they and the 48 px one are stored as 32-bit bitmaps, which every part of
Windows reads. The larger ones are the PNG files themselves, byte for byte, as Windows
Vista and later read them. The same PNGs give the same .ico, byte for byte.
"""

import io
import struct
import sys

from PIL import Image

SCALED_SIZES = (16, 32)  # made here: the desktop icons start at 48 px
LARGEST_BITMAP = 48      # above this, the PNG itself


def bitmap_entry(image):
    """A 32-bit BGRA bitmap as .ico files hold it: rows bottom-up, then the 1-bit mask
    that older readers use for transparency (set where the pixel is fully clear)."""
    image = image.convert("RGBA")
    width, height = image.size
    pixels = image.load()
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    mask_rows = []
    mask_stride = (width + 31) // 32 * 4
    for y in reversed(range(height)):
        row = bytearray()
        mask = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = pixels[x, y]
            row += bytes((b, g, r, a))
            if a == 0:
                mask[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    return header + b"".join(rows) + b"".join(mask_rows)


def entries(png_paths):
    """(size, data) of every image in the icon, smallest first."""
    pngs = {}
    for path in png_paths:
        with open(path, "rb") as png:
            data = png.read()
        image = Image.open(io.BytesIO(data))
        if image.size[0] != image.size[1]:
            raise SystemExit("%s is not square: %s" % (path, image.size))
        pngs[image.size[0]] = (data, image)
    largest = pngs[max(pngs)][1].convert("RGBA")
    result = [(size, bitmap_entry(largest.resize((size, size), Image.LANCZOS)))
              for size in SCALED_SIZES if size not in pngs]
    for size in sorted(pngs):
        data, image = pngs[size]
        if size > 256:
            raise SystemExit("an .ico holds images of at most 256 px, not %d" % size)
        result.append((size, bitmap_entry(image) if size <= LARGEST_BITMAP else data))
    return sorted(result)


def ico(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    body = b""
    for size, data in images:
        # A size of 256 is written as 0: the field is one byte.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32,
                                 len(data), offset + len(body))
        body += data
    return directory + body


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(ico(entries(sys.argv[2:])))


if __name__ == "__main__":
    main()
