"""Damaged assets: runs the game off-screen (tests/tools/asset_probe) through all its
screens with one asset file damaged at a time, each run in its own process with a time
limit and a memory limit, and reports every run that crashed, hung or used far more
memory than a run on the good assets.

    python3 tools/fuzz_assets.py --probe build/tests/asset_probe [--seed 1] [--mutants 250]
    python3 tools/fuzz_assets.py --probe build/tests/asset_probe --suite

Three sets of damage:
  cases    every asset path, one at a time: missing, zero bytes, a folder, truncated at
           three points, and a file of each other asset format
  found    the damaged files that once broke the game (SFML itself allocating gigabytes,
           hanging or crashing), built here byte by byte or kept in tests/data/damaged;
           each must now load as a failure
  mutants  --mutants byte-level mutants of each format (PNG, OGG, WAV, TTF), made from
           the real assets with a seeded generator: bit flips, bytes and 32-bit words
           set to edge values, cut and repeated spans, a truncation; Ogg pages get their
           checksums recomputed, so that the damage reaches the decoder
The default runs all three; --suite, the form the test suite runs, only "found" plus
the fixed kinds of damage at one path of each format (SUITE_PATHS). Failing files are kept in
--out with a line each in failures.txt; the exit code is 1 when any run failed.
Run it from the repository root.
"""

import argparse
import concurrent.futures
import functools
import os
import random
import re
import resource
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "window"))
import harness  # noqa: E402

TIME_LIMIT = 30            # s of real time for one run
MEMORY_LIMIT = 4 << 30     # bytes of address space for one run
EXTRA_MEMORY_KIB = 256 << 10  # resident memory a run may use beyond the good run
EXTRA_CPU = 5              # s of processor time a run may use beyond the good run

FORMATS = (".png", ".ogg", ".wav", ".ttf")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MUSIC = "assets/sound/bksong.ogg"


# ----- small files of each format, made here ---------------------------------------

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, raw, depth=8, colour=6):
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def wav(data_size, samples=b"\0\0" * 64, rate=22050, channels=1, bits=16):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, (rate * block) & 0xFFFFFFFF, block, bits)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", data_size) + samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def flac_claiming(total_samples):
    """A FLAC stream of one silent frame whose STREAMINFO claims total_samples."""
    info = struct.pack(">HH", 4096, 4096) + b"\0\0\0" + b"\0\0\0"
    # rate 22050 (20 bits), channels-1 = 0 (3 bits), bits-1 = 15 (5 bits), total (36 bits)
    packed = (22050 << 44) | (0 << 41) | (15 << 36) | total_samples
    info += packed.to_bytes(8, "big") + b"\0" * 16
    return b"fLaC" + bytes([0x80]) + len(info).to_bytes(3, "big") + info


OGG_CRC = []
for _i in range(256):
    _r = _i << 24
    for _ in range(8):
        _r = ((_r << 1) ^ 0x04C11DB7) if _r & 0x80000000 else (_r << 1)
    OGG_CRC.append(_r & 0xFFFFFFFF)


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


# ----- the damage ------------------------------------------------------------------

def asset_files():
    """Every asset path the game loads, and the good bytes of each."""
    return {path: open(path, "rb").read() for path in harness.asset_paths()}


def other_format_samples(good):
    """A small good file of each format, for "a file of another format"."""
    first = {}
    for path, data in sorted(good.items()):
        first.setdefault(os.path.splitext(path)[1], data)
    return first


# The paths the test suite damages: one of each format, the image being the one the
# game reads again at every Oxygenator placement.
SUITE_PATHS = ("assets/font/Minecraft.ttf", "assets/images/mach-oxygen.png",
               "assets/sound/Powerup7.wav", MUSIC)


def damage_cases(good, suite=False):
    """(name, path, damaged bytes, None for a missing file, or "dir" for a folder)."""
    samples = other_format_samples(good)
    for path, data in sorted(good.items()):
        if suite and path not in SUITE_PATHS:
            continue
        extension = os.path.splitext(path)[1]
        yield "missing", path, None
        yield "zero bytes", path, b""
        yield "folder", path, "dir"
        for cut in ((len(data) // 2,) if suite else (8, len(data) // 2, len(data) - 1)):
            yield "truncated at %d" % cut, path, data[:cut]
        for other, sample in sorted(samples.items()):
            if other != extension and (not suite or other == ".ogg" or extension == ".ogg"):
                yield "a %s file" % other, path, sample


def found_cases(good):
    """Damaged files that made SFML 2.5 hang, abort or allocate gigabytes."""
    image = "assets/images/space.png"
    sound = "assets/sound/Powerup7.wav"
    ogg = good[MUSIC]
    row = b"\0" + b"\0" * (20000 // 8)
    yield "20000x20000 PNG (decoded, then too big for a texture)", image, png(
        20000, 20000, row * 20000, depth=1, colour=0)
    bmp = struct.pack("<IiiHHIIiiII", 40, 20000, 20000, 1, 24, 0, 0, 2835, 2835, 0, 0)
    yield "BMP header of 20000x20000, no pixels", image, b"BM" + struct.pack(
        "<IHHI", 54, 0, 0, 54) + bmp
    yield "TGA header of 16000x16000, no pixels", image, struct.pack(
        "<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 16000, 16000, 32, 0)
    yield "WAV data chunk of 4 GB in 200 bytes", sound, wav(0xFFFFFFF0)
    yield "FLAC claiming 2^36 samples", sound, flac_claiming((1 << 36) - 1)
    yield "tune as WAV at 4 GHz", MUSIC, wav(128, rate=0xFFFFFFFF)
    yield "tune as Vorbis at 4 GHz", MUSIC, vorbis_header_set(ogg, rate=0xFFFFFFFF)
    yield "tune as Vorbis, 255 channels at 2 GHz", MUSIC, vorbis_header_set(
        ogg, channels=255, rate=0x7FFFFFFF)
    # A short tune with one bit of its setup header flipped (found by the mutants):
    # libvorbis divides by zero once the looping tune seeks back to its start.
    with open(os.path.join(ROOT, "tests", "data", "damaged",
                           "vorbis-setup-divides-by-zero.ogg"), "rb") as damaged:
        yield "Vorbis setup that divides by zero on the loop", MUSIC, damaged.read()


INTERESTING_WORDS = (0, 1, 0x7F, 0x80, 0xFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                     0x10000, 65535 * 4)


def mutate(data, rng, header_bias=512):
    """One byte-level mutant: a few edits, mostly near the start where the headers are."""
    data = bytearray(data)

    def spot(width=1):
        if len(data) <= width:
            return 0
        near = rng.random() < 0.6
        return rng.randrange(0, min(len(data), header_bias) - width + 1 if near else
                             len(data) - width + 1)

    for _ in range(rng.randint(1, 6)):
        kind = rng.randrange(6)
        if not data:
            break
        if kind == 0:
            at = spot()
            data[at] ^= 1 << rng.randrange(8)
        elif kind == 1:
            data[spot()] = rng.choice((0, 0xFF, 0x7F, 0x80, rng.randrange(256)))
        elif kind == 2 and len(data) >= 4:
            at = spot(4)
            word = rng.choice(INTERESTING_WORDS)
            data[at:at + 4] = struct.pack(rng.choice(("<I", ">I")), word)
        elif kind == 3:
            at = spot()
            del data[at:at + rng.randint(1, 64)]
        elif kind == 4:
            at = spot()
            data[at:at] = data[at:at + rng.randint(1, 64)] * rng.randint(1, 4)
        else:
            cut = rng.randrange(len(data))
            del data[cut:]
    return bytes(data)


def mutant_cases(good, count, seed, formats=FORMATS):
    rng = random.Random(seed)
    by_format = {}
    for path in sorted(good):
        by_format.setdefault(os.path.splitext(path)[1], []).append(path)
    for extension in formats:
        paths = by_format.get(extension, [])
        for number in range(count):
            path = paths[number % len(paths)]
            data = mutate(good[path], rng)
            if extension == ".ogg":
                data = ogg_checksums(data)
            yield "%s mutant %d (seed %d)" % (extension, number, seed), path, data


# ----- running -----------------------------------------------------------------------

def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


@functools.lru_cache(maxsize=None)
def built_with_asan(probe):
    """AddressSanitizer reserves terabytes of address space, so it cannot run under an
    address-space limit; it dies on a run-away allocation by itself."""
    with open(probe, "rb") as binary:
        return b"libasan.so" in binary.read()


def run_probe(probe, display, good, path=None, data=None):
    """Runs the probe in a folder of the good assets with one path damaged.
    Returns (exit code or signal text, processor seconds and peak resident KiB as the
    probe reports them or None, the end of its error output). Processor time rather
    than real time, so that a busy machine does not look like a hang; a run that blocks
    meets the time limit."""
    with tempfile.TemporaryDirectory(prefix="tesmar-fuzz-") as folder:
        for asset in good:
            target = os.path.join(folder, asset)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if asset != path:
                os.symlink(os.path.abspath(asset), target)
        if path is not None and data is not None:
            target = os.path.join(folder, path)
            if data == "dir":
                os.makedirs(target)
            else:
                with open(target, "wb") as out:
                    out.write(data)
        env = dict(os.environ, DISPLAY=display, ALSOFT_DRIVERS="null", LP_NUM_THREADS="1")
        env.pop("XAUTHORITY", None)
        listen = "1" if path == MUSIC else "0"
        limit = None if built_with_asan(probe) else limit_memory
        process = subprocess.Popen([probe, listen], cwd=folder, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, preexec_fn=limit)
        try:
            output, errors = process.communicate(timeout=TIME_LIMIT)
            outcome = process.returncode
        except subprocess.TimeoutExpired:
            process.kill()
            output, errors = process.communicate()
            outcome = "timeout"
        if isinstance(outcome, int) and outcome < 0:
            outcome = "signal %d" % -outcome
        report = re.search(rb"peak (\d+) KiB, cpu ([\d.]+) s", output)
        return (outcome, float(report.group(2)) if report else None,
                int(report.group(1)) if report else None, errors.decode(errors="replace")[-600:])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--probe", required=True, help="the built asset_probe")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--mutants", type=int, default=250, help="per format")
    parser.add_argument("--suite", action="store_true",
                        help="only the found cases and a few fixed ones, for the test suite")
    parser.add_argument("--only", choices=("cases", "found", "mutants"), default=None)
    parser.add_argument("--formats", default=",".join(FORMATS),
                        help="the formats to mutate, e.g. .ogg,.wav")
    parser.add_argument("--out", default=None, help="folder for failing files")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    probe = os.path.abspath(args.probe)
    out = args.out or tempfile.mkdtemp(prefix="tesmar-fuzz-failures-")

    good = asset_files()
    cases = []
    if args.suite:
        cases += list(found_cases(good)) + list(damage_cases(good, suite=True))
    else:
        if args.only in (None, "found"):
            cases += list(found_cases(good))
        if args.only in (None, "cases"):
            cases += list(damage_cases(good))
        if args.only in (None, "mutants"):
            cases += list(mutant_cases(good, args.mutants, args.seed, args.formats.split(",")))

    server = harness.XServer()
    failures = []
    try:
        outcome, base_cpu, base_peak, errors = run_probe(probe, server.display, good)
        if outcome != 0:
            sys.exit("the probe fails on the good assets (%s):\n%s" % (outcome, errors))
        print("good assets: %.1f s of processor time, peak %d MiB; %d damaged runs, %d at a time"
              % (base_cpu, base_peak >> 10, len(cases), args.jobs), flush=True)

        def one(case):
            name, path, data = case
            return case, run_probe(probe, server.display, good, path, data)

        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for number, (case, result) in enumerate(pool.map(one, cases), 1):
                name, path, data = case
                outcome, cpu, peak, errors = result
                problems = []
                if outcome != 0:
                    problems.append("ended with %s" % outcome)
                if cpu is not None and cpu > base_cpu + EXTRA_CPU:
                    problems.append("used %.1f s of processor time" % cpu)
                if peak is not None and peak > base_peak + EXTRA_MEMORY_KIB:
                    problems.append("peak memory %d MiB" % (peak >> 10))
                line = "%s at %s" % (name, path)
                if problems:
                    failures.append(line + ": " + ", ".join(problems))
                    keep = os.path.join(out, re.sub(r"[^\w.-]+", "_", line))
                    if isinstance(data, bytes):
                        with open(keep, "wb") as saved:
                            saved.write(data)
                    print("FAIL %s: %s\n%s" % (line, ", ".join(problems), errors), flush=True)
                elif number % 50 == 0:
                    print("%d of %d runs done" % (number, len(cases)), flush=True)
    finally:
        server.close()

    with open(os.path.join(out, "failures.txt"), "w") as report:
        report.write("".join(line + "\n" for line in failures))
    print("%d of %d damaged runs failed%s" % (len(failures), len(cases),
                                             "; files in " + out if failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
