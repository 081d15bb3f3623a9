#!/bin/sh
# With only fonts that lack Japanese, the program still opens its window and
# prints one warning line that names the font package to install. On Qt's
# minimal platform, which knows no fonts, it warns of nothing.
# usage: font-warning.sh [EMULATOR ARGUMENTS...] PROGRAM
work=$(mktemp -d)
pid=
# Waits until standard error holds PATTERN; fails with MESSAGE if the program
# ends or 50 s pass first.
wait_for() {
  tries=0
  until grep -q "$1" "$work/err"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 500 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "$2; standard error:" >&2
      cat "$work/err" >&2
      exit 1
    fi
    sleep 0.1
  done
}
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# A font file whose languages do not include Japanese: DejaVu Sans where it
# is installed, as a font not tagged Japanese may still hold kana.
font=$(fc-list -f '%{file}\n' 'DejaVu Sans:style=Book' | head -n 1)
[ -n "$font" ] || font=$(fc-list -f '%{lang}\t%{file}\n' | awk -F'\t' '
  { split($1, langs, "|"); ja = 0; for (i in langs) if (langs[i] == "ja") ja = 1 }
  !ja && $2 ~ /\.(ttf|otf)$/ { print $2; exit }')
if [ -z "$font" ]; then echo "no installed font without Japanese to test with" >&2; exit 1; fi
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/cache</cachedir>
</fontconfig>
CONF
mkdir "$work/fonts"
cp "$font" "$work/fonts/"

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" FONTCONFIG_FILE="$work/fonts.conf" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  "$@" >"$work/out" 2>"$work/err" &
pid=$!
wait_for fonts-ipafont-gothic "no warning naming the font package (font $font)"
# The window goes on after the warning.
sleep 0.5
if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended after the warning" >&2; exit 1; fi
kill "$pid"; wait "$pid" 2>/dev/null; pid=
lines=$(grep -c "^dentaku:" "$work/err")
if [ "$lines" -ne 1 ]; then
  echo "expected one line of the program on standard error, got $lines:" >&2
  cat "$work/err" >&2; exit 1
fi
echo "ok: $(grep "^dentaku:" "$work/err")"

# The minimal platform: the window is shown (Qt's note that the plugin cannot
# size it comes with the show) and painted, and the check, which runs right
# after the first paint, would have spoken within the second that follows.
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=minimal LC_ALL=C.UTF-8 \
  "$@" >"$work/out" 2>"$work/err" &
pid=$!
wait_for propagateSizeHints "the window did not show on the minimal platform"
sleep 1
kill "$pid"; wait "$pid" 2>/dev/null; pid=
if grep -q "^dentaku:" "$work/err"; then
  echo "warned on the minimal platform, which knows no fonts:" >&2
  cat "$work/err" >&2; exit 1
fi
echo "ok: no warning on the minimal platform"
