#!/bin/sh
# The window looks the same in every language: Qt's -reverse and the
# right-to-left languages whose Qt translation turns the layout around
# neither mirror a caption nor move the menu. Renders the window at start and
# with an overlay shown, and compares the pictures byte for byte.
# usage: layout-direction.sh [EMULATOR ARGUMENTS...] SCREENSHOT-TOOL
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# render NAME [ENVIRONMENT...] -- [ARGUMENTS...]
render() {
  name=$1; shift
  vars=
  while [ "$1" != "--" ]; do vars="$vars $1"; shift; done
  shift
  for state in start overlay; do
    keys=
    [ "$state" = overlay ] && keys="Button1 ButtonWaru Button0 ButtonEq"
    # Word splitting of $vars and $keys is wanted: none holds a space.
    # shellcheck disable=SC2086
    if ! env -u LANGUAGE QT_QPA_PLATFORM=offscreen $vars $tool "$dir/$name-$state.png" "$@" $keys \
         2>"$dir/err"; then
      echo "FAIL $name ($state): the screenshot tool failed: $(cat "$dir/err")"
      failures=$((failures + 1))
    fi
  done
}

# The right-to-left cases prove something only where the locales and Qt's
# translations for them are installed (locales-all, qt6-translations-l10n).
translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null ||
               echo /usr/share/qt6/translations)
for lang in ar_EG he_IL; do
  if ! locale -a | grep -qix "$lang.utf-\?8"; then
    echo "FAIL the locale $lang.UTF-8 is not installed"; failures=$((failures + 1))
  fi
  if [ ! -f "$translations/qtbase_${lang%_*}.qm" ]; then
    echo "FAIL no Qt translation $translations/qtbase_${lang%_*}.qm"; failures=$((failures + 1))
  fi
done

tool="$*"
render normal LC_ALL=C.UTF-8 --
render japanese LC_ALL=ja_JP.UTF-8 --
render reverse LC_ALL=C.UTF-8 -- -reverse
render arabic LC_ALL=ar_EG.UTF-8 --
render hebrew LC_ALL=he_IL.UTF-8 --
for name in japanese reverse arabic hebrew; do
  for state in start overlay; do
    if cmp -s "$dir/normal-$state.png" "$dir/$name-$state.png"; then
      echo "ok   $name ($state) renders as the normal window"
    else
      echo "FAIL $name ($state) renders differently from the normal window"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ]
