#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it from the folder that holds assets/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/ensure-packages.sh" g++ cmake make pkg-config libsfml-dev libx11-dev \
    libopenal-dev libfreetype-dev libvorbis-dev libogg-dev zlib1g-dev libstb-dev
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build" --target tesmar -j"$(nproc)"
cd "$root"
exec ./build/tesmar
