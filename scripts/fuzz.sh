#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, from its seed corpus in tests/fuzz/corpus (new inputs go
# to a temporary copy; the committed corpus stays as it is). A crash, a leak or a sanitizer finding
# fails the run; the input that caused it is kept in BUILD_DIR/fuzz-findings.
# Usage: scripts/fuzz.sh SECONDS [BUILD_DIR]   (BUILD_DIR: a build with -DATELIER_FUZZ=ON, default build-san)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?seconds per target}
build=$(cd "${2:-$root/build-san}" && pwd)
list="$build/fuzz-targets.txt"
if [[ ! -s "$list" ]]; then
  echo "fuzz: no fuzz targets in $build (configure it with clang and -DATELIER_FUZZ=ON)" >&2
  exit 1
fi
findings="$build/fuzz-findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"

run_target() {
  local name=$1 dir="$work/$1"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp "$root/tests/fuzz/corpus/$name/"* "$dir/corpus/"
  local rc=0
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  if ((rc == 0)); then
    printf 'fuzz  %-18s %4s s  %8s runs  ok\n' "$name" "$seconds" "${runs:-0}"
  else
    cp "$dir/artifacts/"* "$findings/" 2>/dev/null || true
    printf 'fuzz  %-18s %4s s  %8s runs  FAILED (exit %s; input kept in %s)\n' "$name" "$seconds" "${runs:-?}" \
      "$rc" "$findings"
    grep -E "ERROR|SUMMARY|runtime error|#[0-9]+ " "$dir/log" | head -40 | sed 's/^/      /'
  fi
  return "$rc"
}
export -f run_target
export root build work seconds findings

# The targets run side by side, half a core each at most of what the machine has.
jobs=$(( $(nproc) / 2 ))
((jobs < 1)) && jobs=1
status=0
xargs -a "$list" -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} || status=$?
exit $(( status == 0 ? 0 : 1 ))
