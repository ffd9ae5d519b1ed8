#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the station.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh default
exec build/tq-ranking "$@"
