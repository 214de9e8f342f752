#!/usr/bin/env bash
# `cpack -G DEB` on the build folder, then the package checked (its dependencies come from
# dpkg-shlibdeps), unpacked into a temporary root with dpkg -x, and the game run from there against
# its installed data (see installed_tree.sh). Skips (status 77) when dpkg-shlibdeps is not there.
# Usage: debian_package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
if ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIP: dpkg-shlibdeps is missing (Debian's dpkg-dev), so no package with its dependencies can be made"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/atelier-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
source "$here/installed_tree.sh"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/package/*.deb)
[[ -f "${debs[0]}" && ${#debs[@]} -eq 1 ]] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libsdl2-mixer libassimp libsqlite3 libpng libcurl libgstreamer fonts-noto-core; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
[[ "$(dpkg-deb -f "$deb" Section)" == "games" ]] || fail "the package is not in the games section"

dpkg -x "$deb" "$work/root"
prefix="$work/root/usr"
check_installed_tree
run_installed_game
echo "debian package: passed ($(basename "$deb"), $(du -h "$deb" | cut -f1))"
