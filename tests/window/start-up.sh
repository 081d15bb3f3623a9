#!/bin/sh
# Whatever platform, display or Qt option a start names, a start that cannot
# open a window ends with status 1 instead of aborting. Qt's messages come as
# Qt writes them; the last line is the program's own. It names what is
# missing and the remedy where there is one: xvfb-run only where a display is
# missing, the installed plugins where the platform is unknown. Qt's fatal
# message never shows.
# usage: start-up.sh [EMULATOR ARGUMENTS...] PROGRAM
runtime=$(mktemp -d)  # a runtime directory with no Wayland compositor in it
trap 'rm -rf "$runtime"' EXIT
absent=:9999
if [ -e /tmp/.X11-unix/X9999 ]; then echo "display $absent exists here" >&2; exit 1; fi
prefix='dentaku: cannot open a window: '
installed='the installed ones are'

# One case a line: what the line must name | the remedies it must name, and
# only these | environment | program arguments.
cases="DISPLAY | xvfb-run | |
wayland | xvfb-run | QT_QPA_PLATFORM=wayland |
wayland | xvfb-run | QT_QPA_PLATFORM=wayland;xcb |
DISPLAY | xvfb-run | QT_QPA_PLATFORM=wayland;xcb |
DISPLAY | xvfb-run | QT_QPA_PLATFORM=xcb |
no-such-platform | $installed | QT_QPA_PLATFORM=no-such-platform |
no-such-platform | $installed,xvfb-run | QT_QPA_PLATFORM=no-such-platform;xcb |
$absent | xvfb-run | DISPLAY=$absent |
$absent | xvfb-run | | -display $absent
$absent | xvfb-run | QT_QPA_PLATFORM=offscreen | -platform xcb -display $absent
wayland | xvfb-run | | -platform wayland
no-such-platform | $installed | | -platform no-such-platform
QT_DEBUG_PLUGINS=1 | | QT_LOGGING_RULES=qt.qpa.*=false |"

failures=0
newline='
'
# A build whose Qt has no Wayland plugin (a cross build's target may lack
# it) cannot be asked for Wayland: those cases would test another path.
probe=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$@" 2>&1 >/dev/null |
        tail -n 1)
case "$probe" in
  *"$installed"*wayland*) ;;
  *) echo "skip the Wayland cases: no Wayland plugin among the installed:${probe#*"$installed"}"
     cases=$(printf '%s\n' "$cases" | grep -v wayland) ;;
esac
set -f  # a logging rule holds a '*'
IFS_SAVED=$IFS
IFS=$newline
for line in $cases; do
  IFS=$IFS_SAVED
  word=$(printf '%s' "$line" | cut -d'|' -f1 | xargs)
  remedies=$(printf '%s' "$line" | cut -d'|' -f2 | xargs)
  vars=$(printf '%s' "$line" | cut -d'|' -f3 | xargs)
  args=$(printf '%s' "$line" | cut -d'|' -f4 | xargs)
  # Word splitting of $vars and $args is wanted: none holds a space.
  # shellcheck disable=SC2086
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_LOGGING_RULES \
        -u QT_DEBUG_PLUGINS XDG_RUNTIME_DIR="$runtime" $vars "$@" $args 2>&1 >/dev/null)
  status=$?
  last=$(printf '%s\n' "$err" | tail -n 1)
  what="[$vars] $args"
  problem=
  if [ "$status" -ne 1 ]; then
    problem="status $status, not 1"
  elif [ "${last#"$prefix"}" = "$last" ]; then
    problem="the last line is not the program's own"
  elif printf '%s' "$err" | grep -qF 'Reinstalling the application'; then
    problem="Qt's fatal message shows"
  elif ! printf '%s' "$last" | grep -qiF -- "$word"; then
    problem="'$word' not named"
  else
    case ",$remedies," in
      *,xvfb-run,*) ;;
      *) if printf '%s' "$last" | grep -qF xvfb-run; then problem="xvfb-run named"; fi ;;
    esac
    case ",$remedies," in
      *",$installed,"*) ;;
      *) if printf '%s' "$last" | grep -qF "$installed"; then problem="the installed plugins named"; fi ;;
    esac
    IFS=,
    for remedy in $remedies; do
      if ! printf '%s' "$last" | grep -qF -- "$remedy"; then problem="'$remedy' not named"; fi
    done
    IFS=$IFS_SAVED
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
