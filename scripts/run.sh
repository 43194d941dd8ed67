#!/usr/bin/env bash
# Installs the dependencies, builds the three programs in release mode (build-run/, no sanitizers,
# no tests: parmix, parmix-cli, parmix-emulator) and starts parmix on its built-in emulated KV 73000:
# `parmix --demo`. Further arguments go to the program (for example /SELVIK).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARMIX_SANITIZE=OFF -DPARMIX_WERROR=OFF \
  -DPARMIX_BUILD_TESTS=OFF
cmake --build build-run --target parmix parmix-cli parmix-emulator
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset); starting on a virtual screen" \
       "with xvfb-run. Start it from a desktop session to see the window." >&2
  exec xvfb-run -a ./build-run/app/parmix --demo "$@"
fi
exec ./build-run/app/parmix --demo "$@"
