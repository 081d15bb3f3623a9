#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# the given number of seconds (default 30) on a copy of its seed corpus in a
# temporary folder. The targets are those of every variant of the core
# (fuzz_keys, fuzz_keys_portable, ...) and fuzz_formats, which compares the
# variants; build-fuzz/tests/fuzz/targets.txt lists them with their seeds.
# As many run at once as there are processors, so the whole run takes about
# ceil(targets / processors) x seconds after the build.
#
# Fails if any target finds a failing input; that input is printed in base64
# so that it can be replayed:
#   base64 -d > crash <<< '...' && build-fuzz/tests/fuzz/<target> crash
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
root="$PWD"
jobs="$(nproc)"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDENTAKU_BUILD_UI=OFF -DDENTAKU_BUILD_BENCH=OFF -DDENTAKU_FUZZ=ON
targets=()
corpora=()
while read -r target corpus; do
  targets+=("$target")
  corpora+=("$corpus")
done < build-fuzz/tests/fuzz/targets.txt
cmake --build build-fuzz --parallel "$jobs" --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one target in $work/<target>; its exit status goes to status.
run() {
  local target="$1" corpus="$2" dir="$work/$1"
  mkdir -p "$dir/corpus"
  cp tests/fuzz/corpus/"$corpus"/* "$dir/corpus/"
  # A single input running 25 s is a failure too: keys must stay cheap.
  local status=0
  (cd "$dir" && "$root/build-fuzz/tests/fuzz/$target" corpus \
      -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/" >log 2>&1) || status=$?
  echo "$status" > "$dir/status"
}

echo "== ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
start=$SECONDS
running=0
for i in "${!targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run "${targets[$i]}" "${corpora[$i]}" &
  running=$((running + 1))
done
wait

failed=()
for target in "${targets[@]}"; do
  dir="$work/$target"
  echo "== $target"
  if [ "$(cat "$dir/status" 2>/dev/null)" = 0 ]; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$dir/log" || true
    grep -E '^stat::number_of_executed_units' "$dir/log" || true
  else
    failed+=("$target")
    tail -n 60 "$dir/log" 2>/dev/null || echo "$target did not run"
    for input in "$dir"/crash-* "$dir"/timeout-* "$dir"/oom-* "$dir"/leak-*; do
      [ -e "$input" ] || continue
      echo "failing input of $target, base64: $(base64 -w0 "$input")"
    done
  fi
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz: failures in ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds} s each without a failure" \
  "($((SECONDS - start)) s in all)"
