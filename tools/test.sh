#!/usr/bin/env bash
# Installs what the tests need, builds the game and its tests, and runs every test under
# a virtual X server with a silent audio device.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/ensure-packages.sh" g++ cmake make libsfml-dev libx11-dev libgtest-dev \
    xvfb xauth xdotool x11-utils imagemagick python3 python3-pil
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
cd "$build"
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j"$(nproc)" "$@"
