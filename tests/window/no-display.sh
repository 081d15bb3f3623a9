#!/bin/sh
# Without any display the program ends with status 1, not an abort. Its own
# line comes last and says how to run it; Qt's fatal message never shows.
# usage: no-display.sh [EMULATOR ARGUMENTS...] PROGRAM
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1 >/dev/null)
status=$?
last=$(printf '%s\n' "$err" | tail -n 1)
if [ "$status" -ne 1 ]; then
  echo "expected status 1, got $status: $err" >&2
  exit 1
fi
case "$last" in
  "dentaku: cannot open a window: "*xvfb-run*) ;;
  *) echo "the last line is not the program's own, naming xvfb-run: $err" >&2; exit 1 ;;
esac
case "$err" in
  *"Reinstalling the application"*) echo "Qt's fatal message shows: $err" >&2; exit 1 ;;
esac
echo "ok: status $status, last line: $last"
