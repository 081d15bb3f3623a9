#!/bin/sh
# With standard output closed the tool cannot answer: it says so on standard
# error and exits with status 1. A stray byte in a request comes back as
# U+FFFD, never as a letter.
# usage: closed-output.sh [EMULATOR ARGUMENTS...] DENTAKU-REPLAY
err=$(printf 'Button5\n' | "$@" 2>&1 >&-)
status=$?
failures=0
if [ "$status" -ne 1 ]; then echo "FAIL closed output: status $status, not 1"; failures=1; fi
case "$err" in
  "dentaku-replay: cannot write to standard output: "*) echo "ok   closed output: $err" ;;
  *) echo "FAIL closed output: standard error says: $err"; failures=1 ;;
esac
out=$(printf 'x\377\n' | "$@")
if [ "$out" = '{"error":"unknown request","line":"x\ufffd"}' ]; then
  echo "ok   stray byte: $out"
else
  echo "FAIL stray byte: $out"; failures=1
fi
[ "$failures" -eq 0 ]
