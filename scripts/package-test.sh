#!/usr/bin/env bash
# Builds the Debian package from the committed tree the standard way, checks it
# with lintian and the desktop validators, installs it with apt-get, starts the
# installed program under a virtual X server until its window shows, and
# removes the package again. Run as root on Debian 12 or 13.
# usage: scripts/package-test.sh [OUTPUT_DIR]   (the .deb is kept there if given)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
title='電卓（Tavelo）2006'
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8

if [ "$(id -u)" -ne 0 ]; then
  echo "package-test: needs root (apt-get build-dep, install and remove)" >&2
  exit 1
fi

if dpkg -s dentaku >/dev/null 2>&1; then
  echo "package-test: dentaku is installed already; it would be replaced and removed" >&2
  exit 1
fi

work=$(mktemp -d)
installed=no
cleanup() {
  status=$?
  if [ "$installed" = yes ]; then apt-get purge -y dentaku >/dev/null 2>&1 || true; fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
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
apt-get install -y --no-install-recommends \
  dpkg-dev debhelper lintian desktop-file-utils appstream xvfb xauth xdotool >/dev/null
(cd "$tree" && apt-get build-dep -y -q --no-install-recommends ./ | sed '/^(Reading database/d')

phase "dpkg-buildpackage -b -us -uc (runs the test suite)"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc)
deb=$(ls "$work"/dentaku_"$version"_*.deb)
echo "built $(basename "$deb")"

phase "lintian"
lintian --info --display-info --fail-on error,warning "$deb"
echo "lintian: no error, no warning"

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

phase "apt-get install ./$(basename "$deb")"
# From here on the trap purges it, also after a half-finished install.
installed=yes
(cd "$work" && apt-get install -y -q "./$(basename "$deb")" | sed '/^(Reading database/d')
[ "$(dpkg -S /usr/bin/dentaku)" = "dentaku: /usr/bin/dentaku" ]
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/dentaku --version)
[ "$answer" = "dentaku ${version%%-*}" ] || { echo "--version says: $answer" >&2; exit 1; }
echo "$answer"
/usr/bin/dentaku --help >/dev/null

phase "the installed program's window"
cat > "$work/start.sh" <<'START'
#!/bin/sh
# Starts the program, waits for its window and prints that window's title.
/usr/bin/dentaku 2>"$1" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
status=1
if [ -n "$window" ]; then
  xdotool getwindowname "$window"
  status=0
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
START
shown=$(xvfb-run -a -s "-screen 0 1024x768x24" sh "$work/start.sh" "$work/stderr") || {
  echo "no window appeared; the program wrote:" >&2
  cat "$work/stderr" >&2
  exit 1
}
if [ "$shown" != "$title" ]; then
  echo "window title is '$shown', expected '$title'" >&2
  exit 1
fi
echo "the window of /usr/bin/dentaku appeared, titled $shown"

phase "apt-get purge dentaku"
apt-get purge -y -q dentaku | sed '/^(Reading database/d'
installed=no
if [ -e /usr/bin/dentaku ] || dpkg -s dentaku >/dev/null 2>&1; then
  echo "dentaku is still installed" >&2
  exit 1
fi
echo "removed"

if [ $# -ge 1 ]; then
  mkdir -p "$1"
  cp "$deb" "$1/"
  echo "kept $1/$(basename "$deb")"
fi
