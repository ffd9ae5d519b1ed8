#!/usr/bin/env bash
# The operator soak for long runs: soak.sh [--steps N | --minutes M] [--seed S] [--size WxH]
# Runs one seeded session on its own X server (Xvfb + openbox); on a fault it prints the
# seed, the step and the last 20 steps, and `soak.sh --seed S --steps K` replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
steps= minutes= seed= size=1366x768
while [[ $# -gt 0 ]]; do
    case $1 in
    --steps) steps=$2; shift 2 ;;
    --minutes) minutes=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    *) echo "usage: soak.sh [--steps N | --minutes M] [--seed S] [--size WxH]" >&2; exit 2 ;;
    esac
done
[[ -n $steps || -n $minutes ]] || steps=200
[[ -n $seed ]] || seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
scripts/build.sh ci tst_operator_soak_1366x768 >/dev/null
echo "soak: seed $seed, ${steps:+$steps steps}${minutes:+$minutes minutes}, screen $size"
TQ_SOAK_SEED=$seed TQ_SOAK_STEPS=${steps:-0} TQ_SOAK_MINUTES=${minutes:-0} TQ_SOAK_SIZE=$size \
    exec build-ci/tests/tst_operator_soak_1366x768 fixed_seeds
