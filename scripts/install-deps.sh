#!/usr/bin/env bash
# Installs what building and testing Parmix needs on Debian 12 (run as root or with sudo available).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev \
  qt6-base-dev qt6-serialport-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-translations-l10n libgl1-mesa-dev \
  libgtest-dev libgmock-dev libbenchmark-dev libmodbus-dev \
  libqt6sql6-sqlite libqt6sql6-psql postgresql \
  g++-mingw-w64-x86-64-posix wine64 \
  xvfb xauth poppler-utils fonts-liberation fonts-dejavu-core xdotool openbox imagemagick \
  desktop-file-utils appstream shared-mime-info libxml2-utils file man-db dpkg-dev
