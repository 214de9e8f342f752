#!/usr/bin/env bash
# Builds Atelier with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-test"
"$root/scripts/setup.sh" "$build" -DATELIER_WERROR=ON
cd "$build"
ctest --output-on-failure -j "$(nproc)"
