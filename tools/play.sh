#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it from the folder that holds assets/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/ensure-packages.sh" @build-depends
# A build folder of its own: the test command's build/ has the tests in it.
build="$root/build-play"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target tesmar -j"$(nproc)"
cd "$root"
# Named after this script, so that what the game suggests without a display is this command.
exec -a "bash $0" "$build/tesmar"
