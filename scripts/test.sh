#!/usr/bin/env bash
# Checks the formatting, builds Atelier with warnings as errors and runs every test and a short round
# of kill trials; then builds it again with AddressSanitizer and UndefinedBehaviorSanitizer (with
# clang and libFuzzer when they are there) and runs every test a second time and each fuzz target
# for a few seconds.
# Every part must pass; each runs even when one before it failed, and the summary at the end lists
# them all. For a quick local run `scripts/test.sh --quick` (or ATELIER_QUICK_TEST=1) skips the
# sanitizer build; CI (CI=true) never skips it.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quick=${ATELIER_QUICK_TEST:-0}
[[ "${1:-}" == "--quick" ]] && quick=1
[[ "${CI:-}" == "true" ]] && quick=0
jobs=$(nproc)
summary=()
failed=0

# Runs a part of the test command; its result goes into the summary.
part() {
  local title=$1
  shift
  echo "== $title"
  if "$@"; then
    summary+=("$title: passed")
  else
    summary+=("$title: FAILED")
    failed=1
  fi
}

test_count() {
  (cd "$1" && ctest -N | sed -n 's/^Total Tests: //p')
}

# Every tracked C++ file keeps the project's .clang-format.
check_format() {
  cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
}

"$root/scripts/setup.sh" "$root/build-test" -DATELIER_WERROR=ON || exit 1
part "formatting" check_format
part "tests ($(test_count "$root/build-test"))" bash -c "cd '$root/build-test' && ctest --output-on-failure -j $jobs"
part "kill trials" bash -o pipefail -c "'$root/scripts/crash-trials.sh' 30 '$root/build-test' | tee '$root/build-test/kill-trials.txt'"
summary+=("  $(grep '^kill trials: [0-9]' "$root/build-test/kill-trials.txt")")

if ((quick)); then
  summary+=("sanitizer run: skipped (--quick)")
else
  fuzz=OFF
  compilers=()
  if command -v clang++ >/dev/null && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
      clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null; then
    fuzz=ON
    compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fi
  "$root/scripts/setup.sh" "$root/build-san" -DATELIER_WERROR=ON -DATELIER_SANITIZE=address,undefined \
    -DATELIER_BUILD_BENCH=OFF -DATELIER_FUZZ=$fuzz "${compilers[@]}" || exit 1
  part "sanitizer run, address,undefined ($(test_count "$root/build-san") tests)" \
    bash -c "cd '$root/build-san' && ctest --output-on-failure -j $jobs"
  if [[ $fuzz == ON ]]; then
    part "fuzz targets (4 s each)" bash -o pipefail -c "'$root/scripts/fuzz.sh' 4 '$root/build-san' | tee '$root/build-san/fuzz-summary.txt'"
    mapfile -t -O "${#summary[@]}" summary < <(sed 's/^/  /' "$root/build-san/fuzz-summary.txt")
  else
    summary+=("fuzz targets: skipped (no clang with libFuzzer)")
  fi
fi

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $failed
