#!/usr/bin/env bash
# Builds Atelier and draws the screenshots of docs/ from the input scripts in docs/scripts, each on
# a fresh data folder (a first start), without a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"
cd "$root"
for script in docs/scripts/*.script; do
  data=$(mktemp -d)
  echo "screenshots: $script"
  # High quality: the pictures show the full look, however slowly this machine draws it.
  SDL_VIDEODRIVER=offscreen "$root/build/src/app/atelier" --data-dir "$data" --script "$script" --quality high
  rm -rf "$data"
done
