#!/usr/bin/env bash
# Builds Atelier and runs every benchmark pair: the game's figure and the bare library's on the same
# work, in one program, repetitions interleaved; then prints the table of goals (ratio and goal per
# row). Without a display it runs itself under a virtual X server with a 1920x1080 screen.
#   ATELIER_BUILD   build folder (default build/)
#   BENCH_REPS      repetitions of each benchmark (default 5); every figure is their median
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
build=${ATELIER_BUILD:-$root/build}
reps=${BENCH_REPS:-5}
"$root/scripts/setup.sh" "$build" >/dev/null
bench="$build/bench/atelier_bench"
program="$build/src/app/atelier"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # run NAME FILTER [ENV...]: the filter's benchmarks into $out/NAME.json
  local name=$1 filter=$2
  shift 2
  echo "bench: $name" >&2
  env "$@" "$bench" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_enable_random_interleaving=true --benchmark_format=json >"$out/$name.json" 2>/dev/null
}

# counter FILE BENCHMARK COUNTER: the median over the repetitions of one counter
counter() {
  jq -r --arg b "$2" --arg c "$3" \
    '[.benchmarks[] | select(.run_name == $b and .run_type == "aggregate" and .aggregate_name == "median")][0][$c] // "nan"' \
    "$out/$1.json"
}
# realTime FILE BENCHMARK: the median of a benchmark's time per iteration, in ms
realTime() { counter "$1" "$2" real_time; }

run startup 'Startup(Window|BareWindow)'
run dressup 'DressUpFrameVsBareLoop'
run dressup2 'DressUpFrameVsBareLoop' LP_NUM_THREADS=2
run catalogue 'BM_Catalogue'
run png 'EncodePng'
run list 'ItemListScrollFrame'
run photo 'PhotoFlowWindow'

# Peak memory: the largest resident set of any input script of docs/scripts (the game through
# every screen, each on a first start), against the bare first frame's program.
echo "bench: memory" >&2
peak=0
for script in "$root"/docs/scripts/*.script; do
  work=$(mktemp -d -p "$out")
  mkdir -p "$work/docs"
  kb=$(cd "$work" && /usr/bin/time -f %M "$program" --data-dir "$work/data" --width 1920 --height 1080 \
    --script "$script" 2>&1 >/dev/null | tail -1)
  ((kb > peak)) && peak=$kb
done
bareKb=$(/usr/bin/time -f %M "$bench" --benchmark_filter=StartupBareWindow 2>&1 >/dev/null | tail -1)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "nan"; else printf "%.2f", a / b }'; }
within() { awk -v v="$1" -v g="$2" 'BEGIN { print (v != "nan" && v + 0 <= g + 0) ? "yes" : "NO" }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.1f ms", v }'; }
row() { printf '| %s | %s | %s | %s | %s | %s |\n' "$@"; }

echo
row goal "bare baseline" Atelier ratio goal met
row --- --- --- --- --- ---
game=$(counter startup StartupWindow/iterations:3 first_frame_ms)
bare=$(counter startup StartupBareWindow/iterations:3 first_frame_ms)
r=$(ratio "$game" "$bare")
row "first presented frame" "$(ms "$bare")" "$(ms "$game")" "${r}x" "<= 1.5x" "$(within "$r" 1.5)"
after=$(counter startup StartupWindow/iterations:3 interactive_after_ms)
frames=$(counter startup StartupWindow/iterations:3 restore_frames)
limit=$(awk -v f="$frames" 'BEGIN { print (f <= 12) ? 12 * 1000 / 60 + 50 : 0 }')
row "interactive (outfit restore done) after the first frame" - "$(ms "$after") (${frames%.*} frames)" - \
  "<= 12 frames + 50 ms" "$(within "$after" "$limit")"
# The default look (the quality governor's choice) and the full one (--quality high), each with the
# machine's threads and with two.
look() {  # look FILE NAME: the shadow map and edge smoothing the run drew with
  local px msaa
  px=$(counter "$1" "$2" shadow_px)
  msaa=$(counter "$1" "$2" msaa)
  printf '%s px shadow, %s' "${px%.*}" "$(awk -v m="$msaa" 'BEGIN { print (m + 0 > 0) ? "4x MSAA" : "no MSAA" }')"
}
for pair in "dressup:default threads" "dressup2:LP_NUM_THREADS=2"; do
  file=${pair%%:*}
  for quality in "0:default quality" "1:--quality high"; do
    name=DressUpFrameVsBareLoop/high:${quality%%:*}/iterations:60
    r=$(awk -v v="$(counter "$file" "$name" ratio)" 'BEGIN { printf "%.2f", v }')
    row "dress-up frame, ${quality#*:} ($(look "$file" "$name")), ${pair#*:}" \
      "$(ms "$(counter "$file" "$name" bare_ms)")" "$(ms "$(counter "$file" "$name" game_ms)")" "${r}x" \
      "<= 1.3x" "$(within "$r" 1.3)"
  done
done
cpu=$(counter dressup DressUpFrameVsBareLoop/high:1/iterations:60 draw_cpu_ms)
row "renderer CPU per frame, driver work included" - "$(ms "$cpu")" - "<= 1 ms own, and less driver work" \
  "own code not timed apart"
game=$(realTime catalogue BM_CatalogueXmlCategories)
bare=$(realTime catalogue BM_CatalogueBarePugixmlWalk)
r=$(ratio "$game" "$bare")
row "catalogue parse, 10,000 items, vs pugixml load + walk into records" "$(ms "$bare")" "$(ms "$game")" \
  "${r}x" "<= 1.3x" "$(within "$r" 1.3)"
game=$(realTime png EncodePngScreenCapture)
bare=$(realTime png EncodePngBareLibpng)
r=$(ratio "$game" "$bare")
row "PNG encode of a frame vs libpng level 1 + sub" "$(ms "$bare")" "$(ms "$game")" "${r}x" "<= 1.2x" \
  "$(within "$r" 1.2)"
flowMax=$(counter photo PhotoFlowWindow/iterations:3 flow_max_ms)
plainMedian=$(counter photo PhotoFlowWindow/iterations:3 plain_median_ms)
r=$(ratio "$flowMax" "$plainMedian")
row "longest photo-flow frame vs median frame" "$(ms "$plainMedian") (median photo-mode frame)" "$(ms "$flowMax")" \
  "${r}x" "<= 2x" "$(within "$r" 2)"
game=$(counter list ItemListScrollFrame/items:10000/iterations:120 frame_ms)
bare=$(counter list ItemListScrollFrame/items:10/iterations:120 frame_ms)
r=$(ratio "$game" "$bare")
row "list with 10,000 items vs 10" "$(ms "$bare")" "$(ms "$game")" "${r}x" "<= 1.05x" "$(within "$r" 1.05)"
row "peak memory through every screen" "bare loop $((bareKb / 1024)) MB" "$((peak / 1024)) MB" - "<= 200 MB" \
  "$(within "$((peak / 1024))" 200)"
