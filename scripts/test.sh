#!/usr/bin/env bash
# Sets up what is missing, builds and runs the whole test suite. In CI (CI=true) warnings are
# errors and the suite runs a second time under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

if [[ ${CI:-} == true ]]; then
    scripts/build.sh ci
    ctest --test-dir build-ci --output-on-failure --parallel "$jobs"
    scripts/build.sh asan
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
    # The Debian package from a clean clone: about a minute and a half.
    scripts/check-package.sh
    # The Windows build under Wine, where the cross-built Qt is cached (building it takes
    # hours on a small machine, so CI does not start it).
    win_cache=${TQ_WIN_CACHE:-$HOME/.cache/tq-ranking/windows}
    if scripts/windows.sh --cached; then
        scripts/windows.sh
        scripts/windows.sh --check
    else
        echo "Windows check skipped: no cross-built Qt in $win_cache (scripts/windows.sh builds it)"
    fi
else
    scripts/build.sh default
    ctest --test-dir build --output-on-failure --parallel "$jobs"
fi
