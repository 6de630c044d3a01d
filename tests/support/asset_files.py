"""Asset files made byte by byte, good or damaged, for the tests and tools that feed the
game files of their own: images, sounds and fonts in the formats it reads, the damage
that once broke SFML, and folders of the game's assets with one file swapped.

Everything here is plain bytes; nothing runs the game.
"""

import io
import os
import re
import struct
import zlib


def asset_paths(source_root="src"):
    """Every "assets/..." string literal in the game's sources."""
    paths = set()
    for folder, _, files in os.walk(source_root):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name)) as source:
                    paths.update(re.findall(r'"(assets/[^"]+)"', source.read()))
    return sorted(paths)


def lay_out_assets(folder, paths, replaced=None, data=None):
    """Links each of the game's asset paths into folder from the working directory (the
    repository root), except `replaced`, which becomes data: bytes, "dir" for a folder,
    "fifo" for a FIFO, or nothing at all for None."""
    for path in paths:
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if path != replaced:
            os.symlink(os.path.abspath(path), target)
        elif data == "dir":
            os.makedirs(target)
        elif data == "fifo":
            os.mkfifo(target)
        elif data is not None:
            with open(target, "wb") as out:
                out.write(data)


# ----- images ------------------------------------------------------------------------

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, raw, depth=8, colour=6, compressed=None):
    """A PNG of one IDAT chunk. raw is the image data as the decoder sees it once
    inflated (a filter byte before each row); compressed, if given, is the zlib stream
    itself, which need not agree with the header. Colour type 6 is RGBA."""
    idat = compressed if compressed is not None else zlib.compress(raw, 9)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))
            + png_chunk(b"IDAT", idat) + png_chunk(b"IEND", b""))


def write_png(path, width, height, row):
    """An RGBA PNG at path (its folder made if need be); row(y) gives the 4 * width bytes
    of row y."""
    write(path, png(width, height, b"".join(b"\0" + row(y) for y in range(height))))


def zeros_deflated(total):
    """A zlib stream of `total` zero bytes, made in a moment whatever its size: after a
    full flush a deflate compressor's output for the same input repeats."""
    block = 1 << 24
    compressor = zlib.compressobj(9)
    head = compressor.compress(bytes(block)) + compressor.flush(zlib.Z_FULL_FLUSH)
    repeat = compressor.compress(bytes(block)) + compressor.flush(zlib.Z_FULL_FLUSH)
    end = compressor.flush(zlib.Z_FINISH)[:-4]  # the final block, without its checksum
    adler = ((total % 65521) << 16) | 1  # of `total` zeros
    return head + repeat * (total // block - 1) + end + struct.pack(">I", adler)


def bmp_header(width, height, bits=24):
    """A Windows bitmap's file and info headers, with no pixels after them."""
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) + info


def tga_header(width, height, bits=32):
    """An uncompressed true-colour Targa header, with no pixels after it."""
    return struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, bits, 0)


def pillow_image(kind, size=(240, 140), **options):
    """A picture in a format SFML reads, written by Pillow (Debian's python3-pil)."""
    from PIL import Image
    picture = Image.new("RGB", size)
    picture.putdata([((x * 7) % 256, (y * 5) % 256, 120) for y in range(size[1])
                     for x in range(size[0])])
    if kind == "GIF":
        picture = picture.convert("P")
    out = io.BytesIO()
    picture.save(out, kind, **options)
    return out.getvalue()


def hdr_image(width=240, height=140):
    header = b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n" % (height, width)
    return header + bytes([128, 64, 32, 129]) * (width * height)  # flat, not run-length


def psd_image(width=240, height=140):
    """Version 1, RGB, 8 bits; no colour data, resources or layers; raw channel planes."""
    return (b"8BPS" + struct.pack(">H6xHIIHH", 1, 3, height, width, 8, 3)
            + struct.pack(">IIIH", 0, 0, 0, 0) + bytes([90]) * (3 * width * height))


# ----- sounds ------------------------------------------------------------------------

def wav(data_size, samples=b"\0\0" * 64, rate=22050, channels=1, bits=16, format=1):
    """A RIFF WAVE file whose data chunk claims data_size bytes and holds samples; format
    1 is integer PCM, 3 floating point."""
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", format, channels, rate, (rate * block) & 0xFFFFFFFF, block,
                      bits)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", data_size) + samples)
    return b"RIFF" + struct.pack("<I", len(body) & 0xFFFFFFFF) + body


def flac_streaminfo(total_samples, rate=22050, block=4096):
    info = struct.pack(">HH", block, block) + b"\0\0\0" + b"\0\0\0"
    # rate (20 bits), channels-1 = 0 (3 bits), bits-1 = 15 (5 bits), total (36 bits)
    packed = (rate << 44) | (0 << 41) | (15 << 36) | total_samples
    info += packed.to_bytes(8, "big") + b"\0" * 16
    return info


def flac_claiming(total_samples, padding=0):
    """A FLAC stream whose STREAMINFO claims total_samples and holds no frame."""
    info = flac_streaminfo(total_samples)
    return b"fLaC" + bytes([0x80]) + len(info).to_bytes(3, "big") + info + bytes(padding)


def crc8(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = ((crc << 1) ^ 0x07) & 0xFF if crc & 0x80 else (crc << 1) & 0xFF
    return crc


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x8005) & 0xFFFF if crc & 0x8000 else (crc << 1) & 0xFFFF
    return crc


def flac_tone(frames=4, block=4096):
    """A valid mono 16-bit FLAC at 22050 Hz: a few frames of a quiet saw, verbatim."""
    info = flac_streaminfo(frames * block, block=block)
    out = b"fLaC" + bytes([0x80]) + len(info).to_bytes(3, "big") + info
    for number in range(frames):
        # sync, fixed blocks; block size from a 16-bit field, rate from STREAMINFO; mono,
        # 16 bits; the frame number (below 128, one byte); block size - 1
        header = bytes([0xFF, 0xF8, 0x70, 0x08, number]) + struct.pack(">H", block - 1)
        header += bytes([crc8(header)])
        samples = b"".join(struct.pack(">h", (i % 200 - 100) * 40) for i in range(block))
        frame = header + bytes([0x02]) + samples  # a verbatim subframe
        out += frame + struct.pack(">H", crc16(frame))
    return out


def _ogg_crc_table():
    table = []
    for index in range(256):
        value = index << 24
        for _ in range(8):
            value = ((value << 1) ^ 0x04C11DB7) if value & 0x80000000 else (value << 1)
        table.append(value & 0xFFFFFFFF)
    return table


OGG_CRC = _ogg_crc_table()


def ogg_checksums(data):
    """The file with every Ogg page's checksum recomputed."""
    data = bytearray(data)
    at = 0
    while True:
        at = data.find(b"OggS", at)
        if at < 0 or at + 27 > len(data):
            return bytes(data)
        segments = data[at + 27:at + 27 + data[at + 26]]
        end = min(len(data), at + 27 + len(segments) + sum(segments))
        data[at + 22:at + 26] = b"\0\0\0\0"
        crc = 0
        for byte in data[at:end]:
            crc = ((crc << 8) ^ OGG_CRC[((crc >> 24) ^ byte) & 0xFF]) & 0xFFFFFFFF
        data[at + 22:at + 26] = struct.pack("<I", crc)
        at = end


def vorbis_header_set(data, channels=None, rate=None):
    """The Ogg Vorbis file with its identification header's channels or rate changed."""
    data = bytearray(data)
    at = data.find(b"\x01vorbis")
    if channels is not None:
        data[at + 11] = channels
    if rate is not None:
        data[at + 12:at + 16] = struct.pack("<I", rate)
    return ogg_checksums(data)


# ----- fonts -------------------------------------------------------------------------

def font_units_per_em(font, units):
    """The TrueType font with its head table's units per em set: its glyphs scale by
    the old value over the new."""
    font = bytearray(font)
    for entry in range(12, 12 + 16 * struct.unpack(">H", font[4:6])[0], 16):
        if font[entry:entry + 4] == b"head":
            head = struct.unpack(">I", font[entry + 8:entry + 12])[0]
            font[head + 18:head + 20] = struct.pack(">H", units)
    return bytes(font)


def write(path, data):
    """data at path, its folder made if need be."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
