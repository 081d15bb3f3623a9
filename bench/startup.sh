#!/usr/bin/env bash
# Start-up of the calculator against two floors, under Xvfb: a bare Qt window
# of the same size (bare_window), and a plain Qt window with the same controls
# (same_controls: the same 49 controls from the same design table, captions,
# fonts and menu, and nothing else). Wall and CPU time from exec to the first
# paint, and resident memory once the window is shown, each the median of
# several runs.
#
#   bench/startup.sh [-n RUNS] [-b BUILD_DIR] [--program PATH] [--floor PATH]
#                    [--controls PATH] [--wine]
#
# Needs Xvfb with xvfb-run, xdotool and /usr/bin/time (scripts/install-deps.sh)
# and a build with the window:
#   cmake --build build --target dentaku bare_window same_controls startup_first_paint
#
# How it times the first paint: bench/startup/FirstPaintHook.cpp, preloaded
# into each program (LD_PRELOAD), notes the wall clock and the process's CPU
# time (all its threads) at the program's first flush of a backing store, the
# moment its window goes to the X server. Every program is timed at that same
# point, so work that a program puts off until after its first paint does not
# count, and the script's own polling adds nothing.
#
# The script also waits until the window is on the screen: it starts its own
# Xvfb with a black root window and its screen memory-mapped in a file
# (-fbdir); all programs place their window at the same spot, and the script
# watches one pixel of the client area in that file until it stops being
# black. Resident memory is VmRSS from /proc a moment after that; /usr/bin/time
# adds the peak for the whole run. Each program runs once untimed first, so
# that all find the libraries and fonts in the page cache, and the rounds
# rotate the order of the three. Wall time suffers from whatever else the
# machine runs; the CPU time beside it much less so.
#
# --wine measures the Windows build (scripts/windows-build.sh) under Wine:
# dentaku.exe against bare_window.exe and same_controls.exe, all of
# build-windows/ and started with `wine` in that build's prefix. There Qt is
# linked into each program, out of a preloaded library's reach, so the first
# paint is the moment the pixel changes, and the CPU time is read from /proc
# (schedstat of all the program's threads) as soon as the script sees it:
# a few milliseconds late, and alike for the three. The prefix's wineserver
# is started once beforehand and kept running, as a Windows desktop's
# services are, and ended at the end. CPU time and memory are those of the
# program's own process, without the wineserver's and Wine's desktop process.
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME with a "." whatever the locale

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=11
build="$repo/build"
program=""
floor=""
controls=""
hook=""
wine=""
settle=0.5  # seconds between the first paint and reading VmRSS

usage() {
  echo "usage: bench/startup.sh [-n RUNS] [-b BUILD_DIR] [--program PATH] [--floor PATH] [--controls PATH] [--wine]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    -b) build="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    --floor) floor="$2"; shift 2 ;;
    --controls) controls="$2"; shift 2 ;;
    --hook) hook="$2"; shift 2 ;;  # passed on to the run inside the Xvfb
    --wine) wine=wine; shift ;;
    -h|--help) usage ;;
    *) echo "startup.sh: unknown argument $1" >&2; usage ;;
  esac
done
if [ -n "$wine" ]; then
  [ "$build" != "$repo/build" ] || build="$repo/build-windows"
  program=${program:-$build/ui/dentaku.exe}
  floor=${floor:-$build/bench/startup/bare_window.exe}
  controls=${controls:-$build/bench/startup/same_controls.exe}
  export WINEPREFIX=${WINEPREFIX:-$build/wine} WINEDEBUG=-all
else
  program=${program:-$build/ui/dentaku}
  floor=${floor:-$build/bench/startup/bare_window}
  controls=${controls:-$build/bench/startup/same_controls}
  hook=${hook:-$build/bench/startup/libstartup_first_paint.so}
  [ -f "$hook" ] || { echo "startup.sh: $hook is missing; build startup_first_paint first" >&2; exit 1; }
fi
for exe in "$program" "$floor" "$controls"; do
  [ -x "$exe" ] || { echo "startup.sh: $exe is missing; build it first" >&2; exit 1; }
done
case "$runs" in ''|*[!0-9]*|0) echo "startup.sh: -n wants a positive number" >&2; exit 2 ;; esac
for tool in xvfb-run Xvfb xdotool /usr/bin/time od $wine ${wine:+wineserver}; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

# The top-left corner of all windows, and a pixel of the client area that no
# control covers (the column right of the memory block's Clear keys), well
# below any menu bar.
readonly window_left=234 window_top=228
readonly probe_x=$((window_left + 674)) probe_y=$((window_top + 120))

if [ -z "${STARTUP_FRAMEBUFFER:-}" ]; then
  fbdir=$(mktemp -d)
  trap 'rm -rf "$fbdir"' EXIT
  status=0
  # -noreset: on a desktop other clients stay connected, so the server never
  # resets between two programs' runs.
  xvfb-run -a -s "-screen 0 1280x1024x24 -br -noreset -fbdir $fbdir" \
    env STARTUP_FRAMEBUFFER="$fbdir/Xvfb_screen0" bash "$0" -n "$runs" --program "$program" \
    --floor "$floor" --controls "$controls" ${hook:+--hook "$hook"} ${wine:+--wine} || status=$?
  exit "$status"
fi

# --- from here on inside the Xvfb ---------------------------------------------
unset QT_QPA_PLATFORM  # the real X11 platform, as a user gets it
fb=$STARTUP_FRAMEBUFFER
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exec {pause_fd}<> <(:)  # `read -t` on it sleeps without starting a process
if [ -n "$wine" ]; then
  # Wine's services start once, on this screen, with no pipes of ours open.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fi

pause() { read -r -t "$1" -u "$pause_fd" || true; }
now_us() { local t=$EPOCHREALTIME; echo $((10#${t/./})); }

# The screen file is an XWD image: a big-endian header, a colour map of
# 12-byte entries, then the pixel rows.
header_word() { od -An -tu1 -j $(($1 * 4)) -N4 "$fb" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
header_size=$(header_word 0)
bits_per_pixel=$(header_word 11)
bytes_per_line=$(header_word 12)
colour_count=$(header_word 19)
[ "$bits_per_pixel" -eq 32 ] || { echo "startup.sh: expected a 32-bit screen" >&2; exit 1; }
probe_offset=$((header_size + colour_count * 12 + probe_y * bytes_per_line + probe_x * 4))
pixel() { od -An -tu4 -j "$probe_offset" -N4 "$fb" | tr -d ' '; }
black=$(pixel)

# Runs `exe` once; prints "wall-µs CPU-µs VmRSS-KiB peak-RSS-KiB": wall and
# CPU time from exec to the first paint.
measure() {
  local exe=$1 deadline pid start painted cpu rss peak
  local rss_file="$work/peak" paint_file="$work/paint"
  # A window of the previous run may still be on the screen for a moment.
  deadline=$(($(now_us) + 5000000))
  until [ "$(pixel)" = "$black" ]; do
    [ "$(now_us)" -lt "$deadline" ] || { echo "startup.sh: the screen does not clear" >&2; return 1; }
    pause 0.01
  done
  rm -f "$paint_file"
  start=$(now_us)
  # `env` and `wine` exec what they start (`wine` is a script that execs the
  # loader, which runs the program in the same process): the pid is the
  # program's.
  if [ -n "$wine" ]; then
    /usr/bin/time -f %M -o "$rss_file" wine "$exe" >/dev/null 2>&1 &
  else
    /usr/bin/time -f %M -o "$rss_file" \
      env LD_PRELOAD="$hook" STARTUP_FIRST_PAINT_FILE="$paint_file" "$exe" >/dev/null 2>&1 &
  fi
  local time_pid=$!
  deadline=$((start + 60000000))
  until [ "$(pixel)" != "$black" ]; do
    if [ "$(now_us)" -ge "$deadline" ] || ! kill -0 "$time_pid" 2>/dev/null; then
      echo "startup.sh: $exe painted no window" >&2
      kill "$time_pid" 2>/dev/null || true
      return 1
    fi
    pause 0.002
  done
  painted=$(now_us)
  pid=$(awk '{ print $1 }' "/proc/$time_pid/task/$time_pid/children" 2>/dev/null || true)
  [ -n "$pid" ] || { echo "startup.sh: cannot find the process of $exe" >&2; return 1; }
  if [ -n "$wine" ]; then
    # The first field of schedstat is the time on a CPU, in ns.
    cpu=$( (cat /proc/"$pid"/task/*/schedstat 2>/dev/null || true) | awk '{ ns += $1 } END { printf "%d", ns / 1000 }')
  fi
  # The paint must be the program's own main window, not some other box:
  # one of its windows covers the probe. (Wine puts the X window of the
  # client area below the caption that it draws itself.)
  local window covered=""
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    covered=$(xdotool getwindowgeometry "$window" 2>/dev/null | tr ',x:' '   ' |
      awk -v px="$probe_x" -v py="$probe_y" '
        $1 == "Position" { x = $2; y = $3 } $1 == "Geometry" { w = $2; h = $3 }
        END { if (px >= x && px < x + w && py >= y && py < y + h) print "yes" }')
    [ -z "$covered" ] || break
  done
  if [ -z "$covered" ]; then
    echo "startup.sh: $exe shows no window over $probe_x,$probe_y" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  pause "$settle"
  if [ -z "$wine" ]; then
    # The hook wrote its line before the flush went out: before the pixel.
    local paint_wall="" paint_cpu=""
    [ ! -s "$paint_file" ] || read -r paint_wall paint_cpu <"$paint_file"
    if [ -z "$paint_cpu" ]; then
      echo "startup.sh: $exe did not go through the first-paint hook ($hook)" >&2
      kill "$pid" 2>/dev/null || true
      return 1
    fi
    painted=$((paint_wall / 1000))
    cpu=$((paint_cpu / 1000))
  fi
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$time_pid" 2>/dev/null || true
  peak=$(tail -n 1 "$rss_file")
  echo "$((painted - start)) $cpu $rss $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

names=(floor controls program)
declare -A exe_of=([floor]="$floor" [controls]="$controls" [program]="$program")
for name in "${names[@]}"; do measure "${exe_of[$name]}" >/dev/null; done
if [ -n "$wine" ]; then
  echo "First paint: the moment the script sees the pixel change (under Wine)."
else
  echo "First paint: the first flush of a backing store, as the preloaded hook notes it."
fi
printf '%-4s' ""
for name in "${names[@]}"; do printf ' %31s  ' "$(basename "${exe_of[$name]}")"; done
printf '\n%-4s' run
for name in "${names[@]}"; do printf ' %8s %6s %6s %6s  ' "wall ms" "CPU ms" "MiB" "peak"; done
echo
for name in "${names[@]}"; do : >"$work/$name"; done
for ((i = 1; i <= runs; i++)); do
  # Rotating the order spreads any drift in the machine's load, and any
  # advantage of a place in the round, over all three.
  declare -A result=()
  for ((k = 0; k < 3; k++)); do
    name=${names[$(((i + k) % 3))]}
    result[$name]=$(measure "${exe_of[$name]}")
    echo "${result[$name]}" >>"$work/$name"
  done
  echo "$i ${result[floor]} ${result[controls]} ${result[program]}" | awk '{
    printf "%-4s", $1
    for (p = 0; p < 3; p++)
      printf " %8.1f %6.1f %6.1f %6.1f  ", $(2 + 4 * p) / 1000, $(3 + 4 * p) / 1000, $(4 + 4 * p) / 1024, $(5 + 4 * p) / 1024
    printf "\n" }'
done

column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }
medians() { echo "$(column_median "$1" 1) $(column_median "$1" 2) $(column_median "$1" 3) $(column_median "$1" 4)"; }
# Prints the lines of the program against one floor, with the targets.
compare() {
  local title=$1 floor_file=$2 wall_target=$3 cpu_target=$4
  echo "$runs $(medians "$floor_file") $(medians "$work/program")" | awk -v name="$(basename "$program")" \
    -v title="$title" -v wt="$wall_target" -v ct="$cpu_target" '
    function verdict(ratio, target) {
      return target == "" ? "" : sprintf(" (target at most %sx): %s", target, ratio <= target + 0 ? "met" : "missed")
    }
    {
      n = $1; fw = $2; fc = $3; fr = $4; fp = $5; pw = $6; pc = $7; pr = $8; pp = $9
      printf "\nMedians of %d runs, %s against %s:\n", n, name, title
      printf "  exec to first paint, wall: %.1f ms against %.1f ms: %.3fx%s\n", pw / 1000, fw / 1000, pw / fw, verdict(pw / fw, wt)
      printf "  CPU time until then:       %.1f ms against %.1f ms: %.3fx%s\n", pc / 1000, fc / 1000, pc / fc, verdict(pc / fc, ct)
      printf "  resident once shown:       %.1f MiB against %.1f MiB: %+.1f MiB\n", pr / 1024, fr / 1024, (pr - fr) / 1024
      printf "  peak resident of the run:  %.1f MiB against %.1f MiB: %+.1f MiB\n", pp / 1024, fp / 1024, (pp - fp) / 1024
    }'
}
compare "the bare window ($(basename "$floor"))" "$work/floor" 1.15 1.15
compare "the same controls in a plain window ($(basename "$controls"))" "$work/controls" "" 1.03
