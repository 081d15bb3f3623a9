#!/usr/bin/env bash
# Renders the calculator window as it looks at start into docs/screenshot.png
# (or the file given). Runs under Xvfb when xvfb-run is there, otherwise on
# Qt's offscreen platform; needs no screen either way.
# Usage: scripts/screenshot.sh [OUTPUT.png]   (build directory: $BUILD_DIR or build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
out="${1:-docs/screenshot.png}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target dentaku-screenshot
mkdir -p "$(dirname "$out")"
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/ui/dentaku-screenshot" "$out"
else
  QT_QPA_PLATFORM=offscreen "$build/ui/dentaku-screenshot" "$out"
fi
echo "wrote $out"
