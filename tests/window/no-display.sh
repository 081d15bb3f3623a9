#!/bin/sh
# Without any display the program must say how to run it and fail, not abort.
# usage: no-display.sh [EMULATOR ARGUMENTS...] PROGRAM
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -eq 0 ] || [ "$status" -gt 125 ]; then
  echo "expected a plain failure status, got $status" >&2
  exit 1
fi
lines=$(printf '%s\n' "$err" | wc -l)
case "$err" in
  *xvfb-run*) ;;
  *) echo "message does not name xvfb-run: $err" >&2; exit 1 ;;
esac
if [ "$lines" -ne 1 ]; then
  echo "expected one line on standard error, got $lines: $err" >&2
  exit 1
fi
echo "ok: status $status, message: $err"
