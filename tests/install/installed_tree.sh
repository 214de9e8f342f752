#!/usr/bin/env bash
# Checks an installed tree of Atelier and runs the installed game from it. Sourced by the install
# and the package tests, after they set `prefix` (the tree's root: bin/, share/ below it) and
# `work` (a temporary folder of their own); `fail` ends the test with a message.
#   - the program, the game's data, the menu entry, the icons, the metainfo and the manual page are
#     where the desktop looks for them, and the entry and the metainfo pass their validators;
#   - the installed game runs headless against its installed data, found beside the program (no
#     variable points at it), and keeps its data in ATELIER_DATA_DIR.
app_id=com.lunavel.atelier

check_installed_tree() {
  local program="$prefix/bin/atelier"
  [[ -x "$program" ]] || fail "no program at $program"
  for folder in Resources StreamingAssets Scenes; do
    [[ -d "$prefix/share/atelier/$folder" ]] || fail "no $folder in $prefix/share/atelier"
  done
  [[ -f "$prefix/share/atelier/Resources/UI/AppIcon.png" ]] || fail "no window icon in the installed data"
  ls "$prefix/share/atelier/Resources/XML/"*.in >/dev/null 2>&1 && fail "language templates were installed"

  local desktop="$prefix/share/applications/$app_id.desktop"
  [[ -f "$desktop" ]] || fail "no menu entry at $desktop"
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
  grep -qx "Exec=atelier" "$desktop" || fail "the menu entry does not start atelier"

  local metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
  [[ -f "$metainfo" ]] || fail "no metainfo at $metainfo"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"

  for size in 48 64 128 256 512; do
    local icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [[ -f "$icon" ]] || fail "no ${size} px icon"
    # A PNG's width and height are the big-endian numbers at bytes 16 and 20.
    local width height
    width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    height=$(od -An -tu1 -j20 -N4 "$icon" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    [[ "$width" == "$size" && "$height" == "$size" ]] || fail "the ${size} px icon is ${width}x${height}"
  done

  # Compressed, as Debian's policy asks of manual pages.
  local page="$prefix/share/man/man6/atelier.6.gz"
  [[ -f "$page" ]] || fail "no compressed manual page at $page"
  gzip -t "$page" || fail "the manual page is not a gzip file"
  local warnings
  warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff cannot read the manual page"
  [[ -z "$warnings" ]] || fail "groff warns about the manual page: $warnings"
  local shown
  shown=$(zcat "$page" | groff -man -Tutf8 2>/dev/null | sed 's/.\x08//g')
  for option in $("$program" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$shown" || fail "the manual page lacks $option"
  done

  [[ "$("$program" --version)" =~ ^atelier\ [0-9] ]] || fail "--version prints '$("$program" --version)'"
}

run_installed_game() {
  local data="$work/data"
  mkdir -p "$data"
  local output status=0
  # From another folder and with no variable naming the data, so that only the program's own place
  # can lead it there.
  output=$(cd "$work" && env -u ATELIER_ASSETS_DIR -u ATELIER_ASSETS -u ATELIER_SOURCE_DIR \
    ATELIER_DATA_DIR="$data" HOME="$work/home" "$prefix/bin/atelier" --headless --frames 120 \
    --log-level info 2>&1) || status=$?
  [[ $status -eq 0 ]] || fail "the installed game exited with $status: $output"
  local assets
  assets=$(realpath "$prefix/share/atelier")
  grep -qF "paths: assets '$assets'" <<<"$output" || fail "the installed game did not use $assets: $output"
  grep -q "^\[error\]" <<<"$output" && fail "the installed game logged errors: $output"
  [[ -f "$data/DressedItem.txt" ]] || fail "the installed game saved no outfit in $data"
  [[ -f "$data/atelier.log" ]] || fail "the installed game kept no log in $data"
  return 0
}
