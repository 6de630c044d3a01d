#!/usr/bin/env bash
# Builds the game and its benchmark with release flags and runs the benchmark from the
# repository root under a virtual X server of its own with a silent audio device.
# Arguments go to the benchmark: rounds, seconds per round, start-up runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/ensure-packages.sh" @build-depends xvfb xauth
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target tesmar_bench -j"$(nproc)"
cd "$root"
ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$build/bench/tesmar_bench" "$@"
