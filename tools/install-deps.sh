#!/bin/sh
# Installs the Debian packages that building, running and testing Tallowmere need
# (clang and its runtime only for the fuzz targets, clang-format only for
# tools/format.sh, dpkg-dev and lintian for making and checking the Debian
# package).
# Safe to run again: apt-get skips what is already there.
set -eu

packages="
  build-essential cmake pkg-config
  libglfw3-dev libgl-dev libgl1-mesa-dri libglx-mesa0
  libopenal-dev libalut-dev libopenal1
  libstb-dev zlib1g-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  zenity desktop-file-utils appstream x11-xkb-utils
  xvfb xauth xdotool x11-utils imagemagick
  sox python3 python3-xlib
  clang libclang-rt-14-dev clang-format
  dpkg-dev lintian
"

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
else
  sudo="sudo"
fi

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $sudo apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi
