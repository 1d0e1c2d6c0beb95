#!/bin/sh
# Builds the save-file fuzzer with clang's libFuzzer, outside the main build.
#
#   fuzz/build.sh                        # makes $FUZZ_OUT/save_file_fuzz (default /tmp/tamsel-fuzz)
#   mkdir -p /tmp/tamsel-fuzz/corpus
#   /tmp/tamsel-fuzz/save_file_fuzz -max_total_time=300 /tmp/tamsel-fuzz/corpus fuzz/corpus
#
# New inputs go to the first folder, so the committed seeds in fuzz/corpus stay small.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_OUT:-/tmp/tamsel-fuzz}
mkdir -p "$out"
${CXX:-clang++} -std=c++20 -g -O1 -Wall -Wextra \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
    -I"$root" \
    "$root/fuzz/SaveFileFuzz.cpp" \
    "$root/engine/core/Log.cpp" \
    "$root/engine/storage/AtomicFile.cpp" \
    "$root/engine/storage/DataFolder.cpp" \
    "$root/engine/storage/Nrbf.cpp" \
    "$root/game/data/BinaryDataManager.cpp" \
    "$root/game/data/ItemType.cpp" \
    "$root/game/data/JsonTool.cpp" \
    "$root/game/data/TamselLocalData.cpp" \
    -lfmt -o "$out/save_file_fuzz"
echo "built $out/save_file_fuzz"
