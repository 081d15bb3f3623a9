#!/bin/sh
# Runs one random session of 200,000 requests through two replay tools and
# requires identical answers: the x87 build and the portable build, or an
# arm64 build under its emulator, or a Windows build under Wine (pass the
# emulator's words before the tool, quoted as one argument: "qemu-aarch64 -L /",
# "wine dentaku-replay.exe"). The session clicks the controls that TOOL_A
# lists (random_session.py --replay).
# usage: formats_agree.sh PYTHON random_session.py TOOL_A TOOL_B [REQUESTS]
set -eu
python="$1" generator="$2" a="$3" b="$4" requests="${5:-200000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$python" "$generator" --replay "$a" --seed 20261214 --requests "$requests" > "$work/session"
$a < "$work/session" > "$work/a"
$b < "$work/session" > "$work/b"
answers="$(wc -l < "$work/a")"
if [ "$answers" -ne "$requests" ]; then
  echo "expected $requests answers, got $answers" >&2
  exit 1
fi
if ! cmp -s "$work/a" "$work/b"; then
  echo "the tools answer differently; first differing answers:" >&2
  diff "$work/a" "$work/b" | head -n 12 >&2
  exit 1
fi
echo "$requests requests answered identically"
