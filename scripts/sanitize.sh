#!/usr/bin/env bash
# Builds everything but the benchmarks with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs all its tests:
# the core, dentaku-replay, and the window in process, on a real X server,
# on the accessibility bus and under a screen reader, the click storm
# included. Any sanitizer report stops the test that made it, so the run
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDENTAKU_BUILD_UI=ON -DDENTAKU_BUILD_BENCH=OFF -DDENTAKU_SANITIZE=ON
cmake --build build-sanitize --parallel "$(nproc)"
# The suppressions name one false positive in a library the window uses.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$PWD/scripts/asan-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
