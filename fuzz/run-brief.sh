#!/bin/sh
# A short libFuzzer run: the data-set reader seeded with the golden files of tests/data and the set
# command seeded with fuzz/set-seeds, or the
# Modbus receive path with its register chains.
#   run-brief.sh [build-folder] [seconds] [dataset_fuzzer|modbus_fuzzer]
# Fails when the fuzzer finds a crash (the crashing input is left in the build folder). Without
# clang++ it prints a notice and succeeds, so a g++-only machine runs the rest of the tests.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build-fuzz}
seconds=${2:-20}
fuzzer=${3:-dataset_fuzzer}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "$fuzzer: clang++ not found, fuzzing skipped"
  exit 0
fi

generator=""
if command -v ninja >/dev/null 2>&1; then
  generator="-G Ninja"
fi
# shellcheck disable=SC2086 # the generator option is two words or none
cmake -S "$here" -B "$build" $generator -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target "$fuzzer"

corpus="$build/corpus-$fuzzer"
mkdir -p "$corpus"
if [ "$fuzzer" = dataset_fuzzer ]; then
  for seed in "$root"/tests/data/*.dat "$here"/set-seeds/*; do
    if [ -f "$seed" ]; then
      cp "$seed" "$corpus/"
    fi
  done
fi

# A small quarantine keeps the memory of the run modest on a shared machine.
ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32} "$build/$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=2048 -error_exitcode=1 -artifact_prefix="$build/" "$corpus"
