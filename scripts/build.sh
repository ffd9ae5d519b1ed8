#!/usr/bin/env bash
# Configures (once) and builds one preset incrementally, all of it or the targets named:
# build.sh [default|ci|asan] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
targets=("${@:2}")
dir=build
[[ $preset == default ]] || dir=build-$preset
if [[ ! -f $dir/CMakeCache.txt ]]; then
    cmake --preset "$preset" -G Ninja
fi
cmake --build "$dir" --parallel "$(nproc)" ${targets[@]+--target "${targets[@]}"}
