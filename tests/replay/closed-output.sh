#!/bin/sh
# With standard output closed or full the tool cannot write what it was asked
# for (answers, --help, --controls): it says so on standard error and exits
# with status 1. A stray byte in a request comes back as U+FFFD, never as a
# letter.
# usage: closed-output.sh [EMULATOR ARGUMENTS...] DENTAKU-REPLAY
failures=0
for argument in "" --help --controls; do
  for output in closed full; do
    case "$output" in
      closed) err=$(printf 'Button5\n' | "$@" $argument 2>&1 >&-) ;;
      full) err=$(printf 'Button5\n' | "$@" $argument 2>&1 >/dev/full) ;;
    esac
    status=$?
    what="${argument:-answers} to a $output output"
    if [ "$status" -ne 1 ]; then echo "FAIL $what: status $status, not 1"; failures=1; fi
    case "$err" in
      "dentaku-replay: cannot write to standard output: "*) echo "ok   $what: $err" ;;
      *) echo "FAIL $what: standard error says: $err"; failures=1 ;;
    esac
  done
done
out=$(printf 'x\377\n' | "$@")
if [ "$out" = '{"error":"unknown request","line":"x\ufffd"}' ]; then
  echo "ok   stray byte: $out"
else
  echo "FAIL stray byte: $out"; failures=1
fi
[ "$failures" -eq 0 ]
