#!/usr/bin/env bash
# Installs what the tests need, builds the game and its tests, and runs every test under
# a virtual X server with a silent audio device.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/ensure-packages.sh" @build-depends libgtest-dev \
    xvfb xauth xdotool x11-utils libxtst6 libxdamage1 python3 python3-pil dpkg-dev \
    desktop-file-utils file \
    lintian appstream man-db git
build=${BUILD_DIR:-$root/build}
# Built with Debian's hardening flags, as the package is: the package test makes its .deb
# from this build.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DTESMAR_WERROR=ON -DTESMAR_DEBIAN_HARDENING=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
cd "$build"
# -noreset: otherwise the server resets each time its last client disconnects, and a test
# that drops its last GL context and makes a new one (a fresh off-screen game) finds no display.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure --no-tests=error \
    -j"$(nproc)" "$@"

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of its own. LeakSanitizer checks every test process at exit; tests/lsan.supp
# names the leaks of the drivers and libraries beneath the game, never one of its own.
sanitized=${SANITIZE_BUILD_DIR:-$build-asan}
cmake -S "$root" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DTESMAR_SANITIZE=ON -DTESMAR_WERROR=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$sanitized" -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Mesa's rasterizer threads end while the program exits, and LeakSanitizer, suspending
# every thread for its look, dies on one that is ending ("Tracer caught signal 11"):
# the sanitized tests draw on the calling thread alone.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
# For the same reason Mesa's shader cache stays off: it writes on a thread of its own,
# which ends while the program exits (one LeakSanitizer death in about a hundred runs).
export MESA_SHADER_CACHE_DISABLE=${MESA_SHADER_CACHE_DISABLE:-true}
cd "$sanitized"
# The real-window tests time real keys against the real frame rate and the real exit,
# which the sanitizers slow several times over: they run in the first pass only. Here
# the real game's objects, loads, frames and exit are checked through the off-screen
# tests and the asset probe.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure --no-tests=error \
    -j"$(nproc)" -E '^window\.' "$@"
