#!/usr/bin/env bash
# Fails when a C++ file is not formatted as .clang-format says. Only
# clang-format 14 (Debian 12's) checks: other versions format differently.
set -euo pipefail
cd "$(dirname "$0")/.."
version="$(clang-format --version)"
case "$version" in
  *"version 14."*) ;;
  *) echo "check-format: skipped, $version is not clang-format 14"; exit 0 ;;
esac
git ls-files -z 'core/*' 'ui/*' 'tools/*' 'tests/*' 'bench/*' \
  | grep -z -E '\.(cpp|h)$' \
  | xargs -0 clang-format --dry-run -Werror
echo "check-format: every C++ file is formatted"
