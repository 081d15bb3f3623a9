#!/usr/bin/env bash
# Instructions from exec to the first paint, and to the end of the font check,
# counted by callgrind: figures that the machine's load does not move, for
# comparing builds side by side where CPU times are too noisy.
#
#   bench/startup-instructions.sh [-b BUILD_DIR] [PROGRAM...]
#
# Without programs it counts dentaku, same_controls and bare_window of the
# build. Each runs once under callgrind on its own Xvfb; the profile is cut
# when the first flush of a backing store returns (the first paint), and
# where the program has the font check, when it starts (CanCheckFonts) and
# when it ends (UndrawableCaptionChars returns). Needs valgrind and xvfb-run. FONTCONFIG_FILE and the like pass on,
# so that other sets of installed fonts can be compared.
set -euo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$repo/build"
if [ "${1:-}" = "-b" ]; then build=$2; shift 2; fi
if [ $# -eq 0 ]; then
  set -- "$build/ui/dentaku" "$build/bench/startup/same_controls" "$build/bench/startup/bare_window"
fi
for tool in valgrind xvfb-run nm; do
  command -v "$tool" >/dev/null || { echo "startup-instructions.sh: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the parts of one run as "part trigger instructions", in order: the
# files of the process that dumped (a process that forks leaves a copy of
# the profile so far, which only ends).
parts() {
  local file
  for file in "$1".*; do
    awk '/^part: / { p = $2 } /^desc: Trigger: / { t = $3 } /^summary: / { s = $2 }
      END { print p, t, s }' "$file"
  done | sort -n
}

run=0
for exe in "$@"; do
  run=$((run + 1))
  [ -x "$exe" ] || { echo "startup-instructions.sh: $exe is missing; build it first" >&2; exit 1; }
  name=$(basename "$exe")
  checks=""
  if nm -C "$exe" 2>/dev/null | grep ' UndrawableCaptionChars(' >/dev/null; then checks=yes; fi
  out="$work/$run"
  mkdir "$out"
  # The run ends once the profile holds what is counted.
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    out=$1; checks=$2; exe=$3
    valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" \
      --dump-after="QBackingStore::flush*" \
      --dump-before="CanCheckFonts*" --dump-after="UndrawableCaptionChars*" \
      "$exe" >/dev/null 2>"$out/log" &
    pid=$!
    for ((i = 0; i < 1200; i++)); do
      done_=$(grep -l -e "Trigger: --dump-after=QBackingStore::flush" "$out"/cg.* 2>/dev/null | head -n 1)
      if [ -n "$done_" ] && { [ -z "$checks" ] ||
        grep -q "Trigger: --dump-after=UndrawableCaptionChars" "$out"/cg.* 2>/dev/null; }; then
        break
      fi
      sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true' _ "$out" "$checks" "$exe"
  main=$(grep -l "^desc: Trigger: --dump-" "$out"/cg.* | head -n 1)
  main=${main%.*}
  parts "$main" | awk -v name="$name" '
    { total += $3 }
    $2 ~ /flush/ && !paint { paint = total }
    $2 ~ /^--dump-before=CanCheckFonts/ && !before { before = total }
    $2 ~ /^--dump-after=UndrawableCaptionChars/ && !after { after = total; check = after - before }
    END {
      if (!paint) { print name ": no first paint in the profile" > "/dev/stderr"; exit 1 }
      printf "%-16s to the first paint %7.1f M", name, paint / 1e6
      if (after) printf "; the font check %6.2f M, done at %7.1f M (%s the paint)", check / 1e6, after / 1e6, after < paint ? "before" : "after"
      printf "\n"
    }'
done
