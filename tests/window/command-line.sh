#!/bin/sh
# --help and --version answer on standard output and exit 0 with no display at
# all; Qt's own options around them change nothing, and a Qt option that
# merely contains their letters is not taken for them.
# usage: command-line.sh VERSION [EMULATOR ARGUMENTS...] PROGRAM
version=$1
shift
set -f  # "-?" is an argument, not a pattern
failures=0
fail() { echo "FAIL [$args]: $*" >&2; failures=$((failures + 1)); }

# One case a line: arguments | what standard output must hold (a grep pattern).
cases="--version | ^dentaku $version\$
-v | ^dentaku $version\$
-platform xcb --version | ^dentaku $version\$
--help | ^Usage: .*dentaku
-h | --version
-? | -platform NAME
-platform offscreen --help | Displays help"

newline='
'
IFS=$newline
for line in $cases; do
  IFS=' '
  args=$(printf '%s' "$line" | cut -d'|' -f1 | sed 's/^ *//; s/ *$//')
  want=$(printf '%s' "$line" | cut -d'|' -f2 | sed 's/^ //')
  errfile=$(mktemp)
  # Word splitting of $args is wanted; no argument holds a space.
  # shellcheck disable=SC2086
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" $args 2>"$errfile")
  status=$?
  err=$(cat "$errfile"); rm -f "$errfile"
  [ "$status" -eq 0 ] || fail "status $status, stderr: $err"
  [ -z "$err" ] || fail "wrote to standard error: $err"
  printf '%s\n' "$out" | grep -q -e "$want" || fail "standard output lacks /$want/: $out"
  IFS=$newline
done
IFS=' '

# In a locale that is not UTF-8 Qt warns about it once an application object
# exists; the help needs none, so nothing is said.
args="--help (LC_ALL=C)"
errfile=$(mktemp)
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANG LC_ALL=C "$@" --help 2>"$errfile")
status=$?
err=$(cat "$errfile"); rm -f "$errfile"
[ "$status" -eq 0 ] || fail "status $status"
[ -z "$err" ] || fail "wrote to standard error: $err"
printf '%s\n' "$out" | grep -q -e "^Usage: .*dentaku" || fail "no usage line: $out"

# Qt's "-reverse" holds a "v", and a Qt option's value may look like ours:
# the program must go on and look for a display, and fail for want of one,
# not answer.
for args in "-reverse" "-qwindowtitle -v" "-style --help" "-platform --version"; do
  # shellcheck disable=SC2086
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" $args 2>/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "expected status 1 without a display, got $status"
  [ -z "$out" ] || fail "printed on standard output: $out"
done

# Every Qt option that takes a value (Qt 6.4 and 6.8, with the X11 plugin's),
# followed by one of ours: that is the option's value, not a request.
for option in platform platformpluginpath platformtheme plugin qwindowgeometry geometry \
              qwindowtitle title qwindowicon icon display name visual session style \
              stylesheet qmljsdebugger; do
  for ours in --help --version; do
    args="-$option $ours"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "-$option" "$ours" 2>/dev/null)
    status=$?
    [ "$status" -eq 1 ] || fail "expected status 1 without a display, got $status"
    [ -z "$out" ] || fail "printed on standard output: $out"
  done
done

if [ "$failures" -ne 0 ]; then echo "$failures failure(s)" >&2; exit 1; fi
echo "ok: --help and --version without a display"
