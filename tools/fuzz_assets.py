"""Damaged and unusual assets: runs the game off-screen (tests/tools/asset_probe) through
all its screens with one asset file replaced at a time, each run in its own process with
a time limit and a memory limit, and reports every run that crashed, hung, used far more
memory or time than a run on the good assets, said too much or nothing, or refused a
file it should have loaded.

    python3 tools/fuzz_assets.py --probe build/tests/asset_probe [--seed 1] [--mutants 250]
    python3 tools/fuzz_assets.py --probe build/tests/asset_probe --suite

Three sets of files:
  cases    every asset path, one at a time: missing, zero bytes, a folder, a FIFO,
           truncated at three points, and a good file of each other format
  found    files that once broke the game or that it once refused though they were good,
           built here byte by byte (or kept in tests/data/damaged): SFML allocating
           gigabytes, hanging or crashing; valid images and sounds of every format that
           SFML reads; each with what must happen, loaded or refused
  mutants  --mutants byte-level mutants of each format (PNG, OGG, WAV, TTF), made from
           the real assets with a seeded generator: bit flips, bytes and 32-bit words
           set to edge values, cut and repeated spans, a truncation; Ogg pages get their
           checksums recomputed, so that the damage reaches the decoder
Every run must reach its first frame within 3 s of processor time of the good run, play
through, stay within 256 MiB and 5 s of processor time of it in all, and exit 0. A file that must load
leaves the error output silent; any other file that is not loaded is named there, in at
most a few lines. The default runs all three sets; --suite, the form the test suite
runs, only "found" plus the fixed kinds of damage at one path of each format
(SUITE_PATHS). Failing files are kept in --out with a line each in failures.txt; the
exit code is 1 when any run failed. Run it from the repository root.
"""

import argparse
import concurrent.futures
import functools
import os
import random
import re
import resource
import signal
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import harness  # noqa: E402
from asset_files import (asset_paths, bmp_header, flac_claiming, flac_tone,  # noqa: E402
                         font_units_per_em, hdr_image, lay_out_assets, ogg_checksums, png,
                         pillow_image, psd_image, tga_header, vorbis_header_set, wav,
                         zeros_deflated)

TIME_LIMIT = 30            # s of real time for one run
MEMORY_LIMIT = 4 << 30     # bytes of address space for one run
EXTRA_MEMORY_KIB = 256 << 10  # resident memory a run may use beyond the good run
EXTRA_CPU = 5              # s of processor time a run may use beyond the good run
EXTRA_FIRST_FRAME = 3      # s of processor time a run may take beyond the good run to its
                           # first frame
REPORT_LINES = 3           # lines of error output a refused file may cause

FORMATS = (".png", ".ogg", ".wav", ".ttf")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MUSIC = "assets/sound/bksong.ogg"


# ----- the cases ---------------------------------------------------------------------
# Each case is (name, path, data, expected): data is the file's bytes, None for a missing
# file, "dir" for a folder or "fifo" for a FIFO; expected is True when the file must load,
# False when it must be refused, None when either will do.

KIND = {".png": "image", ".ogg": "sound", ".wav": "sound", ".ttf": "font"}
IMAGE = "assets/images/space.png"  # drawn in the descent, so a loaded image shows
SOUND = "assets/sound/Powerup7.wav"
FONT = "assets/font/Minecraft.ttf"


def good_assets():
    """Every asset path the game loads, and the good bytes of each."""
    return {path: open(path, "rb").read() for path in asset_paths()}


def other_format_samples(good):
    """A small good file of each format, for "a file of another format"."""
    first = {}
    for path, data in sorted(good.items()):
        first.setdefault(os.path.splitext(path)[1], data)
    return first


# The paths the test suite damages: one of each format, the image being the one the
# game reads again at every Oxygenator placement.
SUITE_PATHS = (FONT, "assets/images/mach-oxygen.png", SOUND, MUSIC)


def damage_cases(good, suite=False):
    samples = other_format_samples(good)
    for path, data in sorted(good.items()):
        if suite and path not in SUITE_PATHS:
            continue
        extension = os.path.splitext(path)[1]
        yield "missing", path, None, False
        yield "zero bytes", path, b"", False
        yield "folder", path, "dir", False
        yield "FIFO", path, "fifo", False
        for cut in ((len(data) // 2,) if suite else (8, len(data) // 2, len(data) - 1)):
            yield "truncated at %d" % cut, path, data[:cut], None
        for other, sample in sorted(samples.items()):
            if other != extension and (not suite or other == ".ogg" or extension == ".ogg"):
                yield "a %s file" % other, path, sample, KIND[other] == KIND[extension]


def found_cases(good):
    """Files that once broke the game, or were refused though they were good."""
    ogg = good[MUSIC]
    effect = good[SOUND]
    row = b"\0" + b"\0" * (20000 // 8)
    # Refused though valid: every format the decoders read loads.
    for kind, options in (("JPEG", {}), ("JPEG", {"progressive": True}), ("GIF", {}),
                          ("BMP", {}), ("TGA", {}), ("PPM", {})):
        name = "progressive JPEG" if options else kind
        yield "a valid %s image" % name, IMAGE, pillow_image(kind, **options), True
    yield "a valid Radiance HDR image", IMAGE, hdr_image(), True
    yield "a valid Photoshop image", IMAGE, psd_image(), True
    yield "a valid FLAC sound effect", SOUND, flac_tone(), True
    yield "a valid 8-bit WAV sound effect", SOUND, wav(4096, bytes(range(256)) * 16, bits=8), True
    yield "a valid 60-minute tune", MUSIC, wav(8000 * 3600, bytes([128]) * (8000 * 3600),
                                               rate=8000, bits=8), True
    # Let through, and damage that once broke SFML itself.
    yield "20000x20000 PNG (decoded, then too big for a texture)", IMAGE, png(
        20000, 20000, row * 20000, depth=1, colour=0), False
    yield "BMP header of 20000x20000, no pixels", IMAGE, bmp_header(20000, 20000), False
    yield "TGA header of 16000x16000, no pixels", IMAGE, tga_header(16000, 16000), False
    yield "1x1 PNG inflating to 1.3 GiB", IMAGE, png(
        1, 1, None, compressed=zeros_deflated(1300 << 20)), False
    yield "WAV data chunk of 4 GB in 200 bytes", SOUND, wav(0xFFFFFFF0), False
    yield "WAV data chunk of 4 GB in 530 KB", SOUND, wav(0xFFFFFFF0, bytes(530 << 10)), False
    yield "the effect, its header claiming half a GiB", SOUND, effect.replace(
        b"data" + effect[effect.find(b"data") + 4:effect.find(b"data") + 8],
        b"data" + struct.pack("<I", 0x20000000), 1), False
    yield "FLAC claiming 2^36 samples", SOUND, flac_claiming((1 << 36) - 1), False
    yield "FLAC of 8.5 MB claiming 2^35 samples", SOUND, flac_claiming(
        1 << 35, padding=17 << 19), False
    yield "sound effect at 0 Hz", SOUND, wav(128, rate=0), False
    yield "sound effect with no channels", SOUND, wav(128, channels=0), False
    yield "sound effect with 3 channels", SOUND, wav(192, bytes(192), channels=3), False
    yield "sound effect of float samples", SOUND, wav(256, bytes(256), bits=32, format=3), False
    # SFML's WAV reader divides the data's size by a sample size it never read (found by
    # the mutants: a damaged "fmt " chunk name).
    for path in (SOUND, MUSIC):
        yield "WAV whose samples come before their format", path, wav(128).replace(
            b"fmt ", b"fmt`"), False
    yield "tune as WAV at 4 GHz", MUSIC, wav(128, rate=0xFFFFFFFF), False
    yield "tune as Vorbis at 4 GHz", MUSIC, vorbis_header_set(ogg, rate=0xFFFFFFFF), False
    yield "tune as Vorbis, 255 channels at 2 GHz", MUSIC, vorbis_header_set(
        ogg, channels=255, rate=0x7FFFFFFF), False
    yield "tune as stereo WAV missing its last bytes", MUSIC, wav(
        88200, bytes(88198), channels=2), False
    yield "font whose glyphs are 64 times too large", FONT, font_units_per_em(
        good[FONT], 16), False
    # A short tune with one bit of its setup header flipped (found by the mutants):
    # libvorbis divides by zero once the looping tune seeks back to its start.
    with open(os.path.join(ROOT, "tests", "data", "damaged",
                           "vorbis-setup-divides-by-zero.ogg"), "rb") as damaged:
        yield "Vorbis setup that divides by zero on the loop", MUSIC, damaged.read(), False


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
            yield "%s mutant %d (seed %d)" % (extension, number, seed), path, data, None


# ----- running -----------------------------------------------------------------------

def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


@functools.lru_cache(maxsize=None)
def built_with_asan(probe):
    """AddressSanitizer reserves terabytes of address space, so it cannot run under an
    address-space limit; it dies on a run-away allocation by itself."""
    with open(probe, "rb") as binary:
        return b"libasan.so" in binary.read()


def run_probe(probe, server, good, path=None, data=None, ignore_children=False):
    """Runs the probe in a folder of the good assets with one path replaced. Returns the
    exit code or signal text, what the probe reports (seconds to its first frame,
    processor seconds, peak resident KiB; None where it said nothing) and its error
    output. Processor time rather than real time, so that a busy machine does not look
    like a hang; a run that blocks meets the time limit. ignore_children starts it the
    way a parent that ignores SIGCHLD would, which its children inherit."""
    with tempfile.TemporaryDirectory(prefix="tesmar-fuzz-") as folder:
        lay_out_assets(folder, good, path, data)
        env = server.env(**harness.QUIET_GAME)
        listen = "1" if path == MUSIC else "0"
        limit = None if built_with_asan(probe) else limit_memory

        def start():
            if limit:
                limit()
            if ignore_children:
                signal.signal(signal.SIGCHLD, signal.SIG_IGN)

        process = subprocess.Popen([probe, listen], cwd=folder, env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, preexec_fn=start)
        try:
            output, errors = process.communicate(timeout=TIME_LIMIT)
            outcome = process.returncode
        except subprocess.TimeoutExpired:
            process.kill()
            output, errors = process.communicate()
            outcome = "timeout"
        if isinstance(outcome, int) and outcome < 0:
            outcome = "signal %d" % -outcome
        report = re.search(rb"first frame after cpu ([\d.]+) s, peak (\d+) KiB, cpu ([\d.]+) s",
                           output)
        first, peak, cpu = ((float(report.group(1)), int(report.group(2)),
                             float(report.group(3))) if report else (None, None, None))
        return outcome, first, cpu, peak, errors.decode(errors="replace")


def judge(result, base, path, expected):
    """What is wrong with one run, against the good run and what its file must do."""
    outcome, first, cpu, peak, errors = result
    base_first, base_cpu, base_peak = base
    problems = []
    if outcome != 0:
        problems.append("ended with %s" % outcome)
    if first is not None and first > base_first + EXTRA_FIRST_FRAME:
        problems.append("first frame after %.1f s of processor time" % first)
    if cpu is not None and cpu > base_cpu + EXTRA_CPU:
        problems.append("used %.1f s of processor time" % cpu)
    if peak is not None and peak > base_peak + EXTRA_MEMORY_KIB:
        problems.append("peak memory %d MiB" % (peak >> 10))
    lines = errors.splitlines()
    named = any('"%s"' % path in line for line in lines) if path else False
    if expected is True and lines:
        problems.append("a file that must load was refused")
    if expected is False and not named:
        problems.append("the refused file is not named")
    if lines and (len(lines) > REPORT_LINES or not named):
        problems.append("%d lines of error output" % len(lines))
    return problems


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
    os.makedirs(out, exist_ok=True)

    good = good_assets()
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
        outcome, first, cpu, peak, errors = run_probe(probe, server, good)
        if outcome != 0 or errors:
            sys.exit("the probe fails on the good assets (%s):\n%s" % (outcome, errors))
        base = (first, cpu, peak)
        print("good assets: first frame after %.1f s, %.1f s of processor time in all, "
              "peak %d MiB; %d runs, %d at a time" % (first, cpu, peak >> 10, len(cases) + 1, args.jobs),
              flush=True)

        def one(case):
            name, path, data, expected = case
            return case, run_probe(probe, server, good, path, data)

        def ignoring_children():
            result = run_probe(probe, server, good, ignore_children=True)
            return ("the good assets, from a parent that ignores SIGCHLD", None, None, True), result

        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            runs = [pool.submit(ignoring_children)] + [pool.submit(one, case) for case in cases]
            for number, run in enumerate(runs, 1):
                (name, path, data, expected), result = run.result()
                problems = judge(result, base, path, expected)
                line = "%s at %s" % (name, path) if path else name
                if problems:
                    failures.append(line + ": " + ", ".join(problems))
                    keep = os.path.join(out, re.sub(r"[^\w.-]+", "_", line))
                    if isinstance(data, bytes):
                        with open(keep, "wb") as saved:
                            saved.write(data)
                    print("FAIL %s: %s\n%s" % (line, ", ".join(problems), result[-1][-600:]),
                          flush=True)
                elif number % 50 == 0:
                    print("%d of %d runs done" % (number, len(runs)), flush=True)
    finally:
        server.close()

    with open(os.path.join(out, "failures.txt"), "w") as report:
        report.write("".join(line + "\n" for line in failures))
    print("%d of %d runs failed%s" % (len(failures), len(cases) + 1,
                                     "; files in " + out if failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
