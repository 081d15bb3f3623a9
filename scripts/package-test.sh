#!/usr/bin/env bash
# Builds the Debian package (source and binary) from the committed tree the
# standard way, checks it with lintian and the desktop validators, and runs
# its autopkgtest tests (debian/tests) on it installed: in a fresh root of
# this machine's release (scripts/distro-test.sh --debs), so that this machine
# is left as it was, or with --here on this system itself (a throwaway root).
# Run as root on Debian 12 or 13; DEB_BUILD_OPTIONS passes through (by
# default the build runs the test suite).
# usage: scripts/package-test.sh [--here] [OUTPUT_DIR]   (the .deb is kept there if given)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
here=no
[ "${1:-}" != --here ] || { here=yes; shift; }

if [ "$(id -u)" -ne 0 ]; then
  echo "package-test: needs root (apt-get build-dep; the tests install the package)" >&2
  exit 1
fi
if [ "$here" = yes ] && dpkg -s dentaku >/dev/null 2>&1; then
  echo "package-test: dentaku is installed already; the tests would replace it" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
phase() { printf '\n== %s (%s)\n' "$1" "$(date +%T)"; }

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version 2>/dev/null \
          || sed -n '1s/^dentaku (\([^)]*\)).*/\1/p' "$src/debian/changelog")
tree="$work/dentaku-$version"
mkdir "$tree"
git -C "$src" archive HEAD | tar -x -C "$tree"

phase "build dependencies and packaging tools"
apt-get update -qq
apt-get install -y -q --no-install-recommends dpkg-dev lintian desktop-file-utils appstream >/dev/null
(cd "$tree" && apt-get build-dep -y -q --no-install-recommends ./ | sed '/^(Reading database/d')

phase "dpkg-buildpackage -us -uc"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
echo "DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS"
(cd "$tree" && dpkg-buildpackage -us -uc)
deb=$(ls "$work"/dentaku_"$version"_*.deb)
changes=$(ls "$work"/dentaku_"$version"_*.changes)
echo "built $(cd "$work" && ls dentaku_"$version"[._]*)"

phase "lintian"
lintian --info --display-info --fail-on error,warning "$changes"
echo "lintian: no error, no warning (source and binary)"

phase "contents"
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
app_id=$(printf '%s\n' "$contents" | sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p')
[ -n "$app_id" ] || { echo "no desktop entry in the package" >&2; exit 1; }
required="/usr/bin/dentaku
/usr/share/applications/$app_id.desktop
/usr/share/metainfo/$app_id.metainfo.xml
/usr/share/man/man1/dentaku.1.gz
/usr/share/doc/dentaku/copyright
/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 22 24 32 48 64 128 256; do
  required="$required
/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
missing=0
while read -r path; do
  if ! printf '%s\n' "$contents" | grep -qxF "$path"; then
    echo "missing from the package: $path" >&2
    missing=1
  fi
done <<< "$required"
[ "$missing" -eq 0 ]
echo "the package holds the program, the desktop entry, the metainfo, the manual, the licence and 9 icons"

phase "validators"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$app_id.desktop"
sh tests/packaging/validate-metainfo.sh appstreamcli "$work/root/usr/share/metainfo/$app_id.metainfo.xml"

if [ "$here" = yes ]; then
  phase "autopkgtest (installs the package here)"
  apt-get install -y -q --no-install-recommends autopkgtest >/dev/null
  autopkgtest --no-built-binaries "$deb" "$tree" -- null
else
  # shellcheck source=/dev/null
  release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  phase "autopkgtest in a fresh $release root"
  mkdir "$work/debs"
  cp "$deb" "$work/debs/"
  scripts/distro-test.sh --debs "$work/debs" "$release"
fi

if [ $# -ge 1 ]; then
  mkdir -p "$1"
  cp "$deb" "$1/"
  echo "kept $1/$(basename "$deb")"
fi
