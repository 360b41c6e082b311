#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (libFuzzer, ASan, UBSan) in a build of their own, and runs one of them.
#   tests/fuzz/fuzz.sh build OUT_DIR              builds every target in OUT_DIR/build (again only what changed)
#   tests/fuzz/fuzz.sh run OUT_DIR NAME SECONDS   runs NAME_fuzz for SECONDS on its corpus, seeded from corpora/NAME
# Targets: store, arguments, window_place, library_record, profile, script. Exits 77 (a skip for ctest) when no
# clang++ with libFuzzer is at hand.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
what="${1:?build or run}"
out="${2:?an output folder}"
build="$out/build"

if [[ "$what" == run ]]; then
  name="${3:?a target}"
  seconds="${4:-60}"
  binary="$build/tests/fuzz/targets/${name}_fuzz"
  if [[ ! -x "$binary" ]]; then
    echo "fuzz: no $binary (no clang++ with libFuzzer, or the build was skipped); skipped"
    exit 77
  fi
  corpus="$out/corpus/$name"
  mkdir -p "$corpus" "$out/crashes"
  cp "$here/corpora/$name"/* "$corpus/"
  "$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/crashes/$name-" "$corpus" 2>&1 |
    tail -n 15
  exit 0
fi

cxx=""
for candidate in clang++ clang++-18 clang++-17 clang++-16 clang++-15 clang++-14; do
  if command -v "$candidate" >/dev/null 2>&1; then cxx="$candidate"; break; fi
done
if [[ -z "$cxx" ]] || ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$cxx" -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null; then
  echo "fuzz: no clang++ with libFuzzer; skipped"
  exit 77
fi
mkdir -p "$out"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZINDLES_TESTS=OFF \
  -DZINDLES_BENCH=OFF -DZINDLES_FUZZ=ON >"$out/configure.log" 2>&1 || { cat "$out/configure.log"; exit 1; }
cmake --build "$build" --parallel "${ZINDLES_JOBS:-4}" --target store_fuzz arguments_fuzz window_place_fuzz \
  library_record_fuzz profile_fuzz script_fuzz >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log"; exit 1; }
echo "fuzz: built in $build"
