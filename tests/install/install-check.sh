#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR with `cmake --install` and checks the installed tree.
# usage: install-check.sh BUILD_DIR PREFIX BINDIR VERSION APP_ID
set -euo pipefail
build=$1 prefix=$2 bindir=$3 version=$4 app=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch/root" cmake --install "$build" >"$scratch/install.log" ||
  { cat "$scratch/install.log"; echo "FAIL: cmake --install" >&2; exit 1; }
"$(dirname "$0")/check-tree.sh" "$scratch/root$prefix" "$prefix" "$bindir" "$version" "$app"
