#!/bin/sh
# Whatever platform, display or Qt option a start names, a start that cannot
# open a window ends with status 1 instead of aborting. Qt's messages come as
# Qt writes them; the last line is the program's own. It says what is missing
# and how to run without a screen. Qt's fatal message never shows.
# usage: start-up.sh [EMULATOR ARGUMENTS...] PROGRAM
runtime=$(mktemp -d)  # a runtime directory with no Wayland compositor in it
trap 'rm -rf "$runtime"' EXIT
absent=:9999
if [ -e /tmp/.X11-unix/X9999 ]; then echo "display $absent exists here" >&2; exit 1; fi
prefix='dentaku: cannot open a window: '

# One case a line: what the line must name | environment | program arguments.
cases="DISPLAY | |
wayland | QT_QPA_PLATFORM=wayland |
wayland | QT_QPA_PLATFORM=wayland;xcb |
DISPLAY | QT_QPA_PLATFORM=wayland;xcb |
DISPLAY | QT_QPA_PLATFORM=xcb |
no-such-platform | QT_QPA_PLATFORM=no-such-platform |
$absent | DISPLAY=$absent |
$absent | | -display $absent
$absent | QT_QPA_PLATFORM=offscreen | -platform xcb -display $absent
wayland | | -platform wayland
no-such-platform | | -platform no-such-platform"

failures=0
newline='
'
IFS_SAVED=$IFS
IFS=$newline
for line in $cases; do
  IFS=$IFS_SAVED
  word=$(printf '%s' "$line" | cut -d'|' -f1 | xargs)
  vars=$(printf '%s' "$line" | cut -d'|' -f2 | xargs)
  args=$(printf '%s' "$line" | cut -d'|' -f3 | xargs)
  # Word splitting of $vars and $args is wanted: none holds a space.
  # shellcheck disable=SC2086
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        $vars "$@" $args 2>&1 >/dev/null)
  status=$?
  last=$(printf '%s\n' "$err" | tail -n 1)
  what="[$vars] $args"
  if [ "$status" -ne 1 ]; then
    problem="status $status, not 1"
  elif [ "${last#"$prefix"}" = "$last" ]; then
    problem="the last line is not the program's own"
  elif printf '%s' "$err" | grep -qF 'Reinstalling the application'; then
    problem="Qt's fatal message shows"
  elif ! printf '%s' "$last" | grep -qF xvfb-run; then
    problem="xvfb-run not named"
  elif ! printf '%s' "$last" | grep -qiF -- "$word"; then
    problem="'$word' not named"
  else
    problem=
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $what: $problem: $err"
    failures=$((failures + 1))
  else
    echo "ok   $what: $last"
  fi
  IFS=$newline
done
IFS=$IFS_SAVED
[ "$failures" -eq 0 ]
