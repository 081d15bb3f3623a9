#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# the given number of seconds (default 50) on a copy of its seed corpus in a
# temporary folder. Fails if any target finds a failing input; that input is
# printed in base64 so that it can be replayed:
#   base64 -d > crash <<< '...' && build-fuzz/tests/fuzz/<target> crash
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-50}"
targets=(fuzz_keys fuzz_text_value fuzz_number_text)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDENTAKU_BUILD_UI=OFF -DDENTAKU_BUILD_BENCH=OFF -DDENTAKU_FUZZ=ON
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus"
  cp tests/fuzz/corpus/"$target"/* "$work/$target/corpus/"
  echo "== $target: ${seconds} s"
  # A single input running 25 s is a failure too: keys must stay cheap.
  if (cd "$work/$target" && "$OLDPWD/build-fuzz/tests/fuzz/$target" corpus \
        -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$target/" >log 2>&1); then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$target/log" || true
  else
    failed+=("$target")
    tail -n 60 "$work/$target/log"
    for input in "$work/$target"/crash-* "$work/$target"/timeout-* "$work/$target"/oom-* \
                 "$work/$target"/leak-*; do
      [ -e "$input" ] || continue
      echo "failing input of $target, base64: $(base64 -w0 "$input")"
    done
  fi
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz: failures in ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds} s each without a failure"
