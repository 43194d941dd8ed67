#!/bin/sh
# Builds the core for Windows with MinGW-w64 (see CMakeLists.txt here) and checks that the result
# is a Windows program. Exit 77 (skipped) when the cross compiler is not installed.
set -eu
source_dir=$1
build_dir=$2
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  echo "MinGW-w64 (g++-mingw-w64-x86-64-posix) is not installed: the Windows build of the core is skipped"
  exit 77
fi
cmake -S "$source_dir/tests/windows" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/MingwToolchain.cmake" -DPARMIX_SOURCE_DIR="$source_dir" >/dev/null
cmake --build "$build_dir"
file "$build_dir/core_standalone_check.exe" | grep -q "PE32+ executable"
echo "the core builds for Windows: $build_dir/core_standalone_check.exe"
