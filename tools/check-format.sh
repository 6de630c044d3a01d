#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format (.clang-format)
# makes of it; `clang-format -i <file>` mends it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/ensure-packages.sh" clang-format git
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
