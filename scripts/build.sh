#!/usr/bin/env bash
# Configures (once) and builds one preset incrementally: build.sh [default|ci|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
dir=build
[[ $preset == default ]] || dir=build-$preset
if [[ ! -f $dir/CMakeCache.txt ]]; then
    cmake --preset "$preset" -G Ninja
fi
cmake --build "$dir" --parallel "$(nproc)"
