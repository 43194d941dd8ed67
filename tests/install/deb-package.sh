#!/usr/bin/env bash
# CPack's .deb: its dependencies, its files under /usr, and the programs started from the package
# unpacked into a scratch root.
#   deb-package.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 src=$2 work=$3
. "$(dirname "$0")/installed-programs.sh"
rm -rf "$work" && mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack (see $work/cpack.log)"
deb=$(ls "$work"/out/parmix_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6serialport6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-liberation fonts-dejavu-core; do
  case $depends in *"$library"*) ;; *) fail "the package does not depend on $library: $depends" ;; esac
done
dpkg-deb -x "$deb" "$work/root"
check_desktop_files "$work/root/usr"
check_programs "$work/root/usr/bin" "$src" "$work"
echo "deb package: OK ($deb; Depends: $depends)"
