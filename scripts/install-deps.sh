#!/usr/bin/env bash
# Installs what dentaku needs to build, test and run on Debian 12 and 13: the
# Build-Depends of debian/control, with the developer's tools that the package
# build does not use (benchmarks, fuzzing, start-up timing) under the build
# profile pkg.dentaku.devel. As root it installs them; otherwise it names
# what is missing and leaves the rest to the build.
set -euo pipefail
cd "$(dirname "$0")/.."
profile=pkg.dentaku.devel
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v dpkg-checkbuilddeps >/dev/null; then
    echo "install-deps: not root and no dpkg-checkbuilddeps (dpkg-dev): assuming the" \
         "Build-Depends of debian/control (profile $profile) are installed" >&2
  elif ! dpkg-checkbuilddeps -P "$profile" debian/control; then
    echo "install-deps: not root: as root, run: apt-get build-dep -P $profile ./" >&2
  fi
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get build-dep -y --no-install-recommends -P "$profile" ./
