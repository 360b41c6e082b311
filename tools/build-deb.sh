#!/usr/bin/env bash
# Builds the Debian binary package (dpkg-buildpackage -us -uc -b) out of a scratch copy of the working tree, so
# the tree itself is left as it was, checks it with lintian (any error fails the build) and puts the .deb, its
# .buildinfo and .changes and the lintian report into OUTDIR (default build-deb/).
# usage: tools/build-deb.sh [OUTDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-deb}
case "$out" in /*) ;; *) out="$(pwd)/$out" ;; esac
jobs=${ZINDLES_JOBS:-$(nproc)}
"$root/tools/setup.sh"

version=$(sed -nE 's/^project\(SudokuZindles VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
changelog=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
if [ "$version" != "$changelog" ]; then
  echo "build-deb: CMakeLists.txt says version $version, debian/changelog $changelog: add a changelog entry" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
src="$scratch/sudoku-zindles-$version"
mkdir -p "$src"
# Every file git knows of or would take (committed or not), never the build folders.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf -) | tar -xf - -C "$src"

(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b) \
  >"$scratch/build.log" 2>&1 || { tail -n 60 "$scratch/build.log" >&2; echo "build-deb: dpkg-buildpackage failed" >&2; exit 1; }

mkdir -p "$out"
deb=$(ls "$scratch"/sudoku-zindles_"$version"_*.deb)
cp "$deb" "$scratch"/*.buildinfo "$scratch"/*.changes "$out/"
lintian --fail-on error --display-info "$deb" >"$out/lintian.txt" 2>&1 || {
  cat "$out/lintian.txt" >&2
  echo "build-deb: lintian reports errors" >&2
  exit 1
}
cat "$out/lintian.txt"
echo "build-deb: $out/$(basename "$deb")"
