#!/bin/sh
# Makes the MSI installer with wixl from a folder that holds dentaku.exe,
# LICENSE.txt, dentaku.ico and the WiX source dentaku.wxs.
# usage: make-msi.sh STAGE-FOLDER OUTPUT.msi
set -eu
stage=$1
out=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
cd "$stage"
# wixl writes every string in the code page of the build machine, where
# Japanese does not fit, and drops it: the shortcut goes in under a name of
# ASCII and is renamed once the database's code page is Japanese (932).
placeholder=DENTAKU-SHORTCUT-NAME
sed "s/Name=\"電卓\"/Name=\"$placeholder\"/" dentaku.wxs > dentaku-ascii.wxs
grep -q "$placeholder" dentaku-ascii.wxs
wixl -a x64 -o "$out" dentaku-ascii.wxs
printf '\r\n\r\n932\t_ForceCodepage\r\n' > _ForceCodepage.idt
msibuild "$out" -i _ForceCodepage.idt
msiinfo export "$out" Shortcut | sed "s/\t$placeholder\t/\t電卓\t/" > Shortcut.idt
grep -q "電卓" Shortcut.idt
msibuild "$out" -i Shortcut.idt
