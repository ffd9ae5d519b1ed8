#!/usr/bin/env bash
# Walks the station through a short event on a virtual 1920x1080 screen (Qt's offscreen
# platform, no display needed) and saves a PNG of each tab into a folder:
#   scripts/screenshots.sh <output folder> [build folder, default: build]
set -euo pipefail
if [[ $# -lt 1 ]]; then
    echo "usage: $0 <output folder> [build folder]" >&2
    exit 2
fi
out=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${2:-$root/build}")
cd "$root"
scripts/deps.sh
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_BUILD_TESTS=ON
fi
cmake --build "$build" --parallel "$(nproc)" --target tq-screenshots
mkdir -p "$out"
"$build/tests/tq-screenshots" "$out"
