#!/usr/bin/env bash
# Builds the level-reader fuzzer with clang++ (libFuzzer, ASan, UBSan) and runs it.
#   tests/fuzz/fuzz-levels.sh [OUT_DIR] [SECONDS]   (defaults: /tmp/zindles-fuzz-levels, 60)
# Exits 77 (a skip for ctest) when no clang++ with libFuzzer is at hand.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-/tmp/zindles-fuzz-levels}"
seconds="${2:-60}"

cxx=""
for candidate in clang++ clang++-18 clang++-17 clang++-16 clang++-15 clang++-14; do
  if command -v "$candidate" >/dev/null 2>&1; then cxx="$candidate"; break; fi
done
if [[ -z "$cxx" ]]; then
  echo "fuzz-levels: no clang++ found; skipped"
  exit 77
fi

mkdir -p "$out/corpus"
binary="$out/levels_fuzz"
if ! "$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$root/src" "$here/LevelReadersFuzz.cpp" "$root/src/levels/LevelText.cpp" "$root/src/common/Text.cpp" -o "$binary" 2>"$out/build.log"; then
  if grep -q "fuzzer" "$out/build.log" && ! "$cxx" -fsanitize=fuzzer -x c++ /dev/null -o /dev/null 2>/dev/null; then
    echo "fuzz-levels: $cxx has no libFuzzer; skipped"
    exit 77
  fi
  cat "$out/build.log"
  exit 1
fi

cp "$here"/seeds/* "$out/corpus/"
for mode in EASY MEDIUM HARD EXPERT; do
  [[ -f "$root/assets/LevelFiles/$mode/1.txt" ]] && cp "$root/assets/LevelFiles/$mode/1.txt" "$out/corpus/shipped-$mode-1.txt"
done

"$binary" -max_total_time="$seconds" -print_final_stats=1 -dict="$here/levels.dict" "$out/corpus" 2>&1 | tail -n 15
