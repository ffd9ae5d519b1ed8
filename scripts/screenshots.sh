#!/usr/bin/env bash
# Walks the station through a short event on a virtual 1920x1080 screen (Qt's offscreen
# platform, no display needed) and saves a PNG of each tab and of the public screen (at
# 1920x1080 and 1366x768) into a folder, then exports the results page (results.html) and
# renders it in headless Chromium as a browser shows it (results-page.png) and as it prints on
# A4 (results-page.pdf):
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
scripts/deps.sh screenshots
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_BUILD_TESTS=ON
fi
cmake --build "$build" --parallel "$(nproc)" --target tq-screenshots
mkdir -p "$out"
"$build/tests/tq-screenshots" "$out"

page="$out/results.html"
if [[ ! -f $page ]]; then
    echo "the results page was not exported" >&2
    exit 1
fi
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
chrome=(chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run
        --user-data-dir="$profile")
"${chrome[@]}" --window-size=1240,1754 --screenshot="$out/results-page.png" "file://$page" 2>/dev/null
"${chrome[@]}" --no-pdf-header-footer --print-to-pdf="$out/results-page.pdf" "file://$page" 2>/dev/null
echo "$out/results-page.png"
echo "$out/results-page.pdf"
