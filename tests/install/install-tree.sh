#!/usr/bin/env bash
# cmake --install into a scratch prefix; the files in their places and the installed programs run.
#   install-tree.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 src=$2 work=$3
. "$(dirname "$0")/installed-programs.sh"
rm -rf "$work" && mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install (see $work/install.log)"
check_desktop_files "$work/prefix"
check_programs "$work/prefix/bin" "$src" "$work"
echo "install tree: OK ($work/prefix)"
