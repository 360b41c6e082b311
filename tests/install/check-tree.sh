#!/usr/bin/env bash
# Checks an installed tree as a desktop reads it: the files are where the launcher, the icon theme, the software
# centre and man look; the launcher entry and the metainfo validate without an error or a warning; the manual
# page formats cleanly; and the game starts headless from there and runs a short script.
# usage: check-tree.sh ROOT PREFIX BINDIR VERSION APP_ID
#   ROOT: PREFIX's folder on disk (below a DESTDIR, say); BINDIR: bin, games...
set -euo pipefail
root=$1 prefix=$2 bindir=$3 version=$4 app=$5
for tool in desktop-file-validate appstreamcli man identify; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected=(
  "$bindir/sudoku-zindles"
  "share/applications/$app.desktop"
  "share/metainfo/$app.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app.svg"
  share/sudoku-zindles/privacy.html
)
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "not installed: $f"; done
[ -x "$root/$bindir/sudoku-zindles" ] || fail "the game is not executable"
# The manual page, compressed or not.
man=$(ls "$root"/share/man/man6/sudoku-zindles.6* 2>/dev/null | head -n 1)
[ -n "$man" ] || fail "no manual page in share/man/man6"
# Every raster size of the theme, each really that size.
for size in 16 24 32 48 64 128 256 512; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ -f "$png" ] || fail "no ${size}px icon"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "the ${size}px icon is $(identify -format '%wx%h' "$png")"
done
# The scalable icon is a picture a renderer can draw, not only a file.
identify "$root/share/icons/hicolor/scalable/apps/$app.svg" >/dev/null 2>&1 || fail "the SVG icon does not render"

desktop="$root/share/applications/$app.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
grep -qx "Icon=$app" "$desktop" || fail "the launcher entry does not name the icon $app"
grep -qx "Exec=$prefix/$bindir/sudoku-zindles" "$desktop" || fail "the launcher entry does not start $prefix/$bindir/sudoku-zindles"

metainfo="$root/share/metainfo/$app.metainfo.xml"
for check in "validate --no-net $metainfo" "validate-tree --no-net $root"; do
  # shellcheck disable=SC2086
  out=$(appstreamcli $check 2>&1) || fail "appstreamcli $check: $out"
  if grep -qE '^[[:space:]]*[EW]:' <<<"$out"; then fail "appstreamcli $check: $out"; fi
done
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" 2>&1 >/dev/null)
[ -z "$out" ] || fail "the manual page: $out"

game="$root/$bindir/sudoku-zindles"
[ "$("$game" --version)" = "sudoku-zindles $version" ] || fail "--version says '$("$game" --version)'"
# A short round as a player's first start: the home screen, the settings, and the privacy statement, which
# the installed game finds beside itself (a statement it can't find shows the link notice).
cat >"$scratch/script.txt" <<'SCRIPT'
wait 0.5
tap Tutorial/Skip
expect-text Home/PlayButton Play
tap Home/Top/Settings
wait 0.5
tap Settings/More/Privacy
wait 0.1
expect-hidden LinkNotice
quit
SCRIPT
"$game" --headless --data-dir "$scratch/data" --script "$scratch/script.txt" >"$scratch/run.log" 2>&1 ||
  { cat "$scratch/run.log"; fail "the installed game's script"; }
echo "$root: every check holds"
