#!/usr/bin/env bash
# Builds the Windows zip (tools/windows-build.sh) and plays it under Wine on a virtual
# X server: window, title screen, keys, sound and a clean close
# (tests/windows/wine_smoke_test.py). On a fresh Debian 12 machine, as root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# wine64 runs the 64-bit game; the wine package brings the launcher and wineserver.
bash "$root/tools/ensure-packages.sh" wine wine64 xvfb xauth xdotool x11-utils libxtst6 libxdamage1 \
    python3 python3-pil
zip=$(bash "$root/tools/windows-build.sh")
# Debian's interpreter, as for the Linux suite: a python3 earlier on PATH may lack what
# the harness uses.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$root/tests/windows/wine_smoke_test.py" "$zip"
