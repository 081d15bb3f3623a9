#!/usr/bin/env bash
# Builds the core, its tests and dentaku-replay with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs their tests. Any
# sanitizer report stops the test that made it, so the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDENTAKU_BUILD_UI=OFF -DDENTAKU_BUILD_BENCH=OFF -DDENTAKU_SANITIZE=ON
cmake --build build-sanitize --parallel "$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
