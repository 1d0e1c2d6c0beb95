#!/usr/bin/env bash
# Every test twice: under AddressSanitizer and UndefinedBehaviorSanitizer (build/test), then in an
# optimised build without them (build/rel), where races and optimiser faults show; then each
# benchmark once, briefly, in the optimised build, so that none rots (no figure is checked).
# TAMSEL_JOBS sets ctest's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TAMSEL_JOBS:-$(nproc)}
run() {
  echo "+ $*"
  "$@"
}
run cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAMSEL_SANITIZE=ON
run cmake --build build/test
run ctest --test-dir build/test -j"$jobs" --output-on-failure
run cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
run cmake --build build/rel
run ctest --test-dir build/rel -j"$jobs" --output-on-failure
run scripts/bench.sh --brief build/rel
echo "check: all tests passed in both builds; every benchmark ran"
