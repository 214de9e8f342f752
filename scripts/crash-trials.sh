#!/usr/bin/env bash
# Kill trials: the game is killed with SIGKILL at random moments while it plays, N times on one data
# folder, and must lose nothing it had saved (see tests/crash/crash_trials.cpp).
# Usage: scripts/crash-trials.sh N [BUILD_DIR] [SEED]   (BUILD_DIR default build-test, already built)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
trials=${1:?number of trials}
build=$(cd "${2:-$root/build-test}" && pwd)
exec "$build/tests/crash/atelier_crash_trials" "$build/src/app/atelier" "$trials" ${3:+"$3"}
