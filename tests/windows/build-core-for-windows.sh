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
cmake --build "$build_dir" --target core_standalone_check core_tests_windows
file "$build_dir/core_standalone_check.exe" | grep -q "PE32+ executable"
echo "the core builds for Windows: $build_dir/core_standalone_check.exe"
wine=""
for candidate in wine64 /usr/lib/wine/wine64 wine; do
  if command -v "$candidate" >/dev/null 2>&1; then wine=$candidate; break; fi
done
if [ -z "$wine" ]; then
  echo "Wine is not installed: the core's tests for Windows are built, not run"
  exit 0
fi
# A prefix of its own, so the run neither needs nor touches the user's.
export WINEPREFIX="$build_dir/wineprefix" WINEDEBUG=-all
"$wine" "$build_dir/core_standalone_check.exe"
"$wine" "$build_dir/core_tests_windows.exe" --gtest_brief=1
