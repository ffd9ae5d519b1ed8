#!/usr/bin/env bash
# Bounded fuzz run of the test suite: builds the libFuzzer targets with clang in a build
# folder of their own and runs each for a few seconds over a copy of its seed corpus.
#   fuzz/smoke.sh <build folder> [seconds per target, default $TQ_FUZZ_SECONDS or 25]
# Exits 77 (skipped) when clang++ or its fuzzer runtime is missing. A finding is left in
# <build folder>/findings/ and fails the run; add it to fuzz/corpus/<target>/ as a regression.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: smoke.sh <build folder> [seconds]}
seconds=${2:-${TQ_FUZZ_SECONDS:-25}}
clangxx=${TQ_FUZZ_CXX:-clang++}

if ! command -v "$clangxx" >/dev/null; then
    echo "fuzz smoke run skipped: $clangxx not found"
    exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
    >"$probe/probe.cpp"
if ! "$clangxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
    2>"$probe/log"; then
    echo "fuzz smoke run skipped: $clangxx cannot link libFuzzer (libclang-rt-dev missing?)"
    cat "$probe/log"
    exit 77
fi

mkdir -p "$build"
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clangxx" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_FUZZ=ON -DTQ_BUILD_TESTS=OFF -DTQ_BUILD_BENCH=OFF \
        >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" --target fuzz_meta_line fuzz_event_file >"$build/build.log" 2>&1 ||
    { cat "$build/build.log"; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
mkdir -p "$build/findings"
status=0
summary=()
for target in meta_line event_file; do
    seeds=$src/fuzz/corpus/$target
    work=$build/corpus/$target
    mkdir -p "$work"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$build/findings/$target-")
    case $target in
        meta_line) args+=(-max_len=512) ;;
        event_file) args+=(-max_len=8192 -dict="$src/fuzz/event_file.dict") ;;
    esac
    log=$build/$target.log
    echo "== fuzz_$target for ${seconds}s"
    if "$build/fuzz/fuzz_$target" "${args[@]}" "$work" "$seeds" >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        status=1
        grep -v -E '^#[0-9]+' "$log" | tail -n 60
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    summary+=("fuzz_$target: ${runs:-?} executions in ${seconds}s, $result")
done
printf '%s\n' "${summary[@]}"
if [[ $status -ne 0 ]]; then
    echo "findings in $build/findings/: copy each into fuzz/corpus/<target>/ as a regression"
fi
exit $status
