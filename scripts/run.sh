#!/usr/bin/env bash
# Builds Atelier and starts it in a window. Extra arguments go to the program (see `atelier --help`).
# On a machine without a display it runs under a virtual X server instead, draws 180 frames of the
# game, writes the last one to docs/screenshot.png and exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"
program="$root/build/src/app/atelier"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program" "$@"
fi

mkdir -p "$root/docs"
echo "run: no display; drawing under Xvfb into docs/screenshot.png"
# The virtual screen is larger than any window the options ask for, so every pixel is drawn.
exec xvfb-run -a -s "-screen 0 3840x2160x24" \
  "$program" --frames 180 --screenshot "$root/docs/screenshot.png" "$@"
