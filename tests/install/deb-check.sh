#!/usr/bin/env bash
# Builds the Debian package with tools/build-deb.sh (lintian errors fail it), unpacks it with dpkg -x into a
# scratch root and checks what it holds and what it depends on, then the unpacked tree as an installed one.
# usage: deb-check.sh SOURCE_DIR VERSION APP_ID
set -euo pipefail
source=$1 version=$2 app=$3
for tool in dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

before=$(git -C "$source" status --porcelain 2>/dev/null || true)
ZINDLES_JOBS=${ZINDLES_JOBS:-2} "$source/tools/build-deb.sh" "$scratch/out" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; fail "tools/build-deb.sh"; }
[ "$(git -C "$source" status --porcelain 2>/dev/null || true)" = "$before" ] || fail "the package build changed the source tree"

deb=$(ls "$scratch"/out/sudoku-zindles_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no sudoku-zindles_${version} package was built"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 fonts-dejavu-core fonts-noto-cjk; do
  grep -q "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done
# Only what the game needs at run time: nothing of the build or the tests.
if grep -qE -- '-dev|gtest|gmock|benchmark|cmake' <<<"$depends"; then fail "Depends holds build tools: $depends"; fi

dpkg -x "$deb" "$scratch/root"
[ -f "$scratch/root/usr/share/doc/sudoku-zindles/copyright" ] || fail "no copyright file"
"$(dirname "$0")/check-tree.sh" "$scratch/root/usr" /usr games "$version" "$app"
