#!/usr/bin/env bash
# `cmake --install BUILD --prefix P` into a temporary prefix, then the installed tree checked and
# the installed game run headless from it (see installed_tree.sh).
# Usage: install_layout_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/atelier-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in desktop-file-validate appstreamcli groff; do
  command -v "$tool" >/dev/null || fail "$tool is missing (deps/debian-packages.txt)"
done
source "$here/installed_tree.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "the install failed: $(cat "$work/install.log")"
check_installed_tree
run_installed_game
echo "install layout: passed"
