#!/bin/sh
# A Windows program of the GUI subsystem (no console window of its own) that
# imports Windows's own DLLs only: no C or C++ runtime, thread library or Qt
# of MinGW's beside it.
# usage: windows-pe.sh OBJDUMP PROGRAM.exe
objdump=$1
program=$2
headers=$("$objdump" -p "$program") || exit 1
failures=0
if printf '%s\n' "$headers" | grep -q 'Subsystem.*(Windows GUI)'; then
  echo "ok   GUI subsystem"
else
  echo "FAIL not a GUI program: $(printf '%s\n' "$headers" | grep Subsystem)"
  failures=1
fi
# The DLLs of Windows 10 and 11 that the static Qt and the program use.
system="advapi32 authz comdlg32 d3d11 d3d9 dwmapi dwrite dxgi gdi32 imm32 kernel32 msvcrt
netapi32 ole32 oleaut32 shcore shell32 shlwapi user32 userenv uxtheme version winmm ws2_32
wtsapi32 comctl32 setupapi"
for dll in $(printf '%s\n' "$headers" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z'); do
  name=${dll%.dll}
  case "$name" in
    api-ms-win-*) echo "ok   $dll (an API set of Windows)"; continue ;;
  esac
  if printf '%s\n' $system | grep -qx "$name"; then
    echo "ok   $dll"
  else
    echo "FAIL imports $dll, which is not Windows's own"
    failures=1
  fi
done
[ "$failures" -eq 0 ]
