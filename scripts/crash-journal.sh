#!/usr/bin/env bash
# The journal's crash-consistency run: a station killed 250 times at each named stage of a save
# (after the journal's line, after the temporary file, after the rename, after the legacy copy),
# 1,000 kills in all, each followed by Open and the journal's replay checked against the file.
# The suite runs the same test with a few kills per stage. Prints the counts per stage.
#   scripts/crash-journal.sh [build folder, default build-ci] [kills per stage, default 250]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-ci}
kills=${2:-250}
[[ -f $dir/CMakeCache.txt ]] || cmake --preset "${dir#build-}" -G Ninja
cmake --build "$dir" --target tst_journal_crash tq_journal_saver --parallel 5
TQ_JOURNAL_KILLS=$kills "$dir/tests/tst_journal_crash" -o -,txt | grep -E "QINFO|Totals|FAIL|Loc"
