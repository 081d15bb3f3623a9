#!/usr/bin/env bash
# Installs the dependencies (as root), builds the calculator and starts it.
# On a machine without a screen: xvfb-run -a ./run-calculator.sh
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target dentaku
exec build/ui/dentaku
