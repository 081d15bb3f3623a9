#!/usr/bin/env bash
# Installs what dentaku needs to build, test and run on Debian 12 and 13.
# Package names are those both releases have (no version suffix where an
# unversioned package exists; libgl-dev rather than the transitional
# libgl1-mesa-dev, pkgconf rather than the transitional pkg-config).
# Does nothing unless run as root; otherwise the packages must be there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkgconf python3
  googletest libgtest-dev libbenchmark-dev libmpfr-dev
  qt6-base-dev libgl-dev libxcb1-dev libxcb-xkb-dev fonts-ipafont-gothic
  qt6-wayland qt6-translations-l10n
  xvfb xauth xdotool time locales-all
  dbus at-spi2-core gir1.2-atspi-2.0 python3-gi
  fontconfig fonts-dejavu-core man-db desktop-file-utils appstream librsvg2-bin
  clang libclang-rt-dev
)
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: not root, assuming these are installed: ${packages[*]}" >&2
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"
