#!/usr/bin/env bash
# Sets up the machine, builds a Release build into build/ and installs the game under PREFIX (default ~/.local,
# which needs no root): the game, its launcher entry and icon, the metainfo, the manual page.
# usage: tools/install.sh [PREFIX]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$HOME/.local}
case "$prefix" in /*) ;; *) prefix="$(pwd)/$prefix" ;; esac
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DZINDLES_TESTS=OFF -DZINDLES_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$root/build" --parallel "${ZINDLES_JOBS:-$(nproc)}"
cmake --install "$root/build"
# Launchers that keep caches see the new entry and icon at once.
command -v update-desktop-database >/dev/null && update-desktop-database -q "$prefix/share/applications" || true
command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" || true
echo "installed: $prefix/bin/sudoku-zindles (the launcher lists it as Sudoku Zindles)"
