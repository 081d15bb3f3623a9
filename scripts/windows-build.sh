#!/usr/bin/env bash
# Builds dentaku for 64-bit Windows on Debian 12 and tests it under Wine:
# dentaku.exe (a static program of the GUI subsystem), dentaku-replay.exe,
# their tests, the zip and the MSI installer, all in build-windows/.
#
# Usage: scripts/windows-build.sh
#
# Qt for Windows is not packaged, so the first run builds a static Qt from
# Debian's own qtbase source (the version of the host's qt6-base-dev, whose
# moc, rcc and uic it uses) with the options in cmake/qt-mingw.options. It is
# kept in $DENTAKU_CACHE (default /var/cache/dentaku), keyed by that source
# version, the options, the toolchain file and the compiler's version, and
# later runs take it from there. As root the script first installs what it
# needs with apt-get; otherwise that must be there already.
#
# Environment:
#   DENTAKU_CACHE          where the static Qt is kept
#   DENTAKU_WINDOWS_BUILD  the build folder (default: build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
triplet=x86_64-w64-mingw32
cache="${DENTAKU_CACHE:-/var/cache/dentaku}"
build="${DENTAKU_WINDOWS_BUILD:-$repo/build-windows}"
version=$(sed -n 's/^project(dentaku VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

log() { echo "windows-build: $*" >&2; }
phase_start=$SECONDS
phase() { log "$1 took $((SECONDS - phase_start)) s"; phase_start=$SECONDS; }

packages=(
  "g++-mingw-w64-x86-64-posix" cmake ninja-build pkgconf python3 perl dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n googletest
  wine xvfb xauth xdotool wixl msitools zip unzip fonts-ipafont-gothic
)
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${packages[@]}"
else
  log "not root, assuming these are installed: ${packages[*]}"
fi
phase "installing the packages"

# --- The static Qt -----------------------------------------------------------
# This machine's own qt6-base-dev: a cross build may have installed another
# architecture's beside it.
qt_source_version=$(dpkg-query -W -f='${source:Version}' "qt6-base-dev:$(dpkg --print-architecture)")
key=$( {
  echo "qt6-base $qt_source_version"
  cat cmake/qt-mingw.options "cmake/$triplet.cmake"
  "$triplet-g++-posix" --version | head -n 1
} | sha256sum | cut -c1-16)
qt="$cache/qt-mingw/$qt_source_version-$key"

# Debian's source packages come from the deb-src twin of the archive that apt
# already uses.
add_source_entries() {
  local list=/etc/apt/sources.list.d/dentaku-deb-src.sources
  [ -f "$list" ] && return
  local found=0
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # "deb" as a word of its own: a "Types: deb-src" file has its twin already.
    grep -Eq '^Types:(.*[[:space:]])?deb([[:space:]]|$)' "$file" || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" >>"$list"
    echo >>"$list"
    found=1
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/dentaku-deb-src.list
    found=1
  fi
  [ "$found" -eq 1 ] || { log "no apt source to take the deb-src entries from"; exit 1; }
  apt-get update
}

build_qt() {
  log "building the static Qt $qt_source_version for Windows into $qt (about half an hour)"
  local work
  work=$(mktemp -d /var/tmp/dentaku-qt.XXXXXX)
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" EXIT
  if [ "$(id -u)" -eq 0 ]; then add_source_entries; fi
  (cd "$work" && apt-get source --download-only "qt6-base=$qt_source_version" >/dev/null &&
   dpkg-source --no-check -x qt6-base_*.dsc source >/dev/null)
  # The toolchain file as it was when the cache key was made.
  cp "cmake/$triplet.cmake" "$work/toolchain.cmake"
  local options=()
  mapfile -t options < <(grep -v -e '^#' -e '^$' cmake/qt-mingw.options)
  rm -rf "$qt"
  cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -dumpmachine)/cmake" \
    -DCMAKE_INSTALL_PREFIX="$qt" "${options[@]}" >"$work/configure.log" ||
    { tail -n 50 "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" ||
    { tail -n 50 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" >/dev/null
  # Only a finished install counts.
  touch "$qt/.complete"
  rm -rf "$work"
  trap - EXIT
}

if [ -f "$qt/.complete" ]; then
  log "static Qt from the cache: $qt"
else
  build_qt
fi
phase "the static Qt"

# --- dentaku -----------------------------------------------------------------
# Wine in a prefix of the build's own; tests run under it on a virtual screen.
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$build"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1 || true
  wineserver --wait
fi
cmake -S "$repo" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/$triplet.cmake" \
  -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -dumpmachine)/cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" \
  -DDENTAKU_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"
phase "building dentaku"

# --- Tests under Wine ----------------------------------------------------------
# One Wine session for the whole run, started with no pipes attached: each
# test program then starts in a twentieth of a second instead of bringing up
# Wine's services again, whose processes would also hold ctest's pipes. It
# starts on the virtual X server: the session's desktop takes its display
# from there, and one started without it shows no window or box all along.
# A session that an earlier run left in the build's prefix ends first.
wineserver -k 2>/dev/null || true
wineserver --wait
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" sh -c '
  (wineserver -p60 && wine cmd /c exit) </dev/null >/dev/null 2>&1 ||
    { echo "windows-build: Wine does not start in $WINEPREFIX" >&2; exit 1; }
  exec ctest --test-dir "$1" --output-on-failure --parallel "$2"' sh "$build" "$(nproc)"
phase "the tests under Wine"

# The digits must not depend on the system: each Windows dentaku-replay
# answers a long random session byte for byte as this machine's does.
linux_replay="$repo/build/tools/replay/dentaku-replay"
if [ ! -x "$linux_replay" ]; then
  cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$repo/build" --target dentaku-replay
fi
for tool in dentaku-replay dentaku-replay_portable; do
  sh "$repo/tests/replay/formats_agree.sh" python3 "$repo/tests/replay/random_session.py" \
    "$linux_replay" "wine $build/tools/replay/$tool.exe" 200000
done
phase "the random session against the Linux build"
wineserver -k || true

ls -l "$build/windows/dentaku-$version-win64.zip" "$build/windows/dentaku-$version-x64.msi" \
  "$build/windows/stage/dentaku.exe" >&2
