#!/bin/sh
# The MSI as a Windows user meets it, under Wine on a virtual screen: a quiet
# install puts the program under Program Files with its shortcut 電卓 and an
# entry under Installed apps; the installed program opens its window; a newer
# version replaces it; the uninstall leaves nothing behind.
# usage: windows-install.sh MSI STAGE-FOLDER VERSION START-PROBE   (DISPLAY set; wine)
msi=$1
stage=$2
version=$3
probe=$4
failures=0
ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() { wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX" "$work"; }
work=$(mktemp -d)
trap cleanup EXIT
wineboot --init >/dev/null 2>&1
drive="$WINEPREFIX/drive_c"
folder="$drive/Program Files/dentaku"

# The entries under HKLM\...\Uninstall that name dentaku, one per line:
# the DisplayName, DisplayVersion and Publisher values.
uninstall_entries() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -E 'DisplayName|DisplayVersion|Publisher|DisplayIcon' | grep -i -A3 dentaku
}
shortcuts() { find "$drive" -name '電卓.lnk' 2>/dev/null; }

if wine msiexec /i "$msi" /qn; then ok "msiexec /i"; else fail "msiexec /i: status $?"; fi
for file in dentaku.exe LICENSE.txt; do
  if [ -f "$folder/$file" ]; then ok "installed $file"; else fail "no $folder/$file"; fi
done
if [ -n "$(shortcuts)" ]; then ok "shortcut: $(shortcuts)"; else fail "no shortcut 電卓.lnk"; fi
entry=$(uninstall_entries)
case "$entry" in
  *"DisplayVersion"*"$version"*) ok "Installed apps entry at $version" ;;
  *) fail "no Installed apps entry at $version: $entry" ;;
esac
case "$entry" in
  *"Publisher"*"dentaku developers"*) ok "publisher" ;;
  *) fail "no publisher: $entry" ;;
esac

# The installed program opens its window with its title, on the screen,
# and ends with status 0 when the window is closed. The probe closes that
# one window, as a user does, and reads the status. With taskkill, which
# asks every window of the process, the run at times never ended.
title="電卓（Tavelo）2006"
if wine "$probe" placed "C:\\Program Files\\dentaku\\dentaku.exe" >"$work/probe.txt" 2>&1 &&
   grep -qF "window \"$title\"" "$work/probe.txt"; then
  ok "the installed program shows \"$title\" and ends when it is closed"
else
  fail "the installed program: $(cat "$work/probe.txt")"
fi
wineserver --wait

# A newer version of the same upgrade code replaces this one.
newer=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }')
mkdir "$work/stage"
cp "$stage/dentaku.exe" "$stage/LICENSE.txt" "$stage/dentaku.ico" "$work/stage/"
sed "s/$version/$newer/g" "$stage/dentaku.wxs" > "$work/stage/dentaku.wxs"
sh "$(dirname "$0")/../../windows/make-msi.sh" "$work/stage" "$work/newer.msi" >/dev/null 2>&1
if wine msiexec /i "$work/newer.msi" /qn; then ok "msiexec /i of $newer"; else fail "upgrade: status $?"; fi
entry=$(uninstall_entries)
count=$(printf '%s\n' "$entry" | grep -c DisplayVersion)
case "$entry" in
  *"DisplayVersion"*"$newer"*) [ "$count" -eq 1 ] && ok "$newer replaced $version" ||
                               fail "$count entries after the upgrade: $entry" ;;
  *) fail "no entry at $newer after the upgrade: $entry" ;;
esac
[ "$(shortcuts | wc -l)" -eq 1 ] && ok "one shortcut after the upgrade" ||
  fail "shortcuts after the upgrade: $(shortcuts)"

# The uninstall takes everything away.
if wine msiexec /x "$work/newer.msi" /qn; then ok "msiexec /x"; else fail "msiexec /x: status $?"; fi
[ ! -e "$folder" ] && ok "the program folder is gone" || fail "left behind: $(find "$folder")"
[ -z "$(shortcuts)" ] && ok "the shortcut is gone" || fail "left behind: $(shortcuts)"
[ -z "$(uninstall_entries)" ] && ok "the Installed apps entry is gone" ||
  fail "left behind: $(uninstall_entries)"
if wine reg query 'HKLM\Software\dentaku' >/dev/null 2>&1; then
  fail "left behind: HKLM\\Software\\dentaku"
else
  ok "no registry key left"
fi
[ "$failures" -eq 0 ]
