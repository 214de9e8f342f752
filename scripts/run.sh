#!/usr/bin/env bash
# Builds Atelier and starts it. Extra arguments go to the program (see `atelier --help`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"
exec "$root/build/src/app/atelier" "$@"
