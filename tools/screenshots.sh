#!/usr/bin/env bash
# Plays the real game off-screen from the title to the win and saves a screenshot of each
# screen into the given folder (default docs/screenshots/). Installs what is missing and
# builds what it needs first.
#
#     bash tools/screenshots.sh [outdir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

bash "$root/tools/ensure-packages.sh" g++ cmake make libsfml-dev libx11-dev libgtest-dev \
    xvfb xauth python3 python3-pil
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target tesmar_screenshots -j"$(nproc)"

# The game reads assets/ from its working directory; the null device keeps it silent.
cd "$root"
ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$build/tesmar_screenshots" "$out"

# The pictures hold a few hundred colours at most: stored with a palette they shrink to a
# third, pixel for pixel the same. Debian's python3 has PIL when an earlier one on PATH
# does not.
python=python3
python3 -c "import PIL" 2>/dev/null || python=/usr/bin/python3
"$python" - "$out" <<'EOF'
import glob
import os
import sys

from PIL import Image, ImageChops

for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.png"))):
    picture = Image.open(path).convert("RGB")
    packed = picture.convert("P", palette=Image.Palette.ADAPTIVE, colors=256)
    if ImageChops.difference(packed.convert("RGB"), picture).getbbox() is not None:
        packed = picture  # too many colours for a palette: keep every one
    packed.save(path, optimize=True)
    print("%-28s %6d bytes" % (os.path.basename(path), os.path.getsize(path)))
EOF
