#!/usr/bin/env bash
# Sets up what is missing, builds the station, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "TQ Ranking needs a desktop session (DISPLAY or WAYLAND_DISPLAY);" \
        "QT_QPA_PLATFORM=offscreen runs it without a screen." >&2
    exit 1
fi
scripts/deps.sh
scripts/build.sh default tq-ranking
exec build/tq-ranking "$@"
