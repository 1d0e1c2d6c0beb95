#!/usr/bin/env bash
# Builds the benchmarks and runs every program in turn; each program keeps its data in a
# temporary folder of its own. Benchmarks exist only in optimised builds without sanitizers.
#   scripts/bench.sh [--brief] [BUILD_DIR] [-- flags for every program]
# BUILD_DIR defaults to build/bench (configured as Release when new). --brief runs every
# benchmark once, as briefly as it allows: a check that each still runs, not a measurement.
set -euo pipefail
cd "$(dirname "$0")/.."
brief=0
dir=build/bench
extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --brief) brief=1 ;;
    --) shift; extra=("$@"); break ;;
    -*) echo "bench: unknown option $1" >&2; exit 2 ;;
    *) dir=$1 ;;
  esac
  shift
done
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMSEL_TESTS=OFF
fi
if grep -Eq '^(TAMSEL_SANITIZE:BOOL=ON|CMAKE_BUILD_TYPE:STRING=Debug)$' "$dir/CMakeCache.txt"; then
  echo "bench: $dir is a debug or sanitizer build; benchmarks need an optimised one" >&2
  exit 1
fi
cmake --build "$dir"
programs=()
for p in "$dir"/bench/*Bench; do
  [ -x "$p" ] && programs+=("$p")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench: no benchmark programs in $dir/bench (is $dir an optimised build without sanitizers?)" >&2
  exit 1
fi
flags=()
[ $brief -eq 1 ] && flags+=(--benchmark_min_time=0)
for p in "${programs[@]}"; do
  echo "+ $p ${flags[*]} ${extra[*]}"
  "$p" "${flags[@]}" "${extra[@]}"
done
