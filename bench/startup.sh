#!/usr/bin/env bash
# Start-up of the calculator against a bare Qt window of the same size:
# wall time from exec to the first painted window, and resident memory once
# the window is shown, each the median of several runs, under Xvfb.
#
#   bench/startup.sh [-n RUNS] [-b BUILD_DIR] [--program PATH] [--floor PATH] [--wine]
#
# Needs Xvfb with xvfb-run, xdotool and /usr/bin/time (scripts/install-deps.sh)
# and a build with the window: cmake --build build --target dentaku bare_window
#
# --wine measures the Windows build (scripts/windows-build.sh) under Wine:
# dentaku.exe against bare_window.exe, both of build-windows/ and started
# with `wine` in that build's prefix. The prefix's wineserver is started once
# beforehand and kept running, as a Windows desktop's services are, and ended
# at the end. CPU time and memory are then those of the program's own process,
# without the wineserver's and Wine's desktop process.
#
# How it measures: the script starts its own Xvfb with a black root window and
# its screen memory-mapped in a file (-fbdir). Both programs place their
# window at the same spot, and the script watches one pixel of the client
# area in that file: the moment it stops being black is the first paint, as
# the X server has it. That is later than the window's mapping (what
# `xdotool search --sync --onlyvisible` reports, and only every half
# second); it includes laying out and drawing every control. Resident memory
# is VmRSS from /proc a moment after the first paint; /usr/bin/time adds the
# peak for the whole run. Each program runs once untimed first, so that both
# find the libraries and fonts in the page cache. Wall time suffers from
# whatever else the machine runs; the CPU time beside it much less so.
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME with a "." whatever the locale

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=11
build="$repo/build"
program=""
floor=""
wine=""
settle=0.5  # seconds between the first paint and reading VmRSS

usage() { echo "usage: bench/startup.sh [-n RUNS] [-b BUILD_DIR] [--program PATH] [--floor PATH] [--wine]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs="$2"; shift 2 ;;
    -b) build="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    --floor) floor="$2"; shift 2 ;;
    --wine) wine=wine; shift ;;
    -h|--help) usage ;;
    *) echo "startup.sh: unknown argument $1" >&2; usage ;;
  esac
done
if [ -n "$wine" ]; then
  [ "$build" != "$repo/build" ] || build="$repo/build-windows"
  program=${program:-$build/ui/dentaku.exe}
  floor=${floor:-$build/bench/startup/bare_window.exe}
  export WINEPREFIX=${WINEPREFIX:-$build/wine} WINEDEBUG=-all
else
  program=${program:-$build/ui/dentaku}
  floor=${floor:-$build/bench/startup/bare_window}
fi
for exe in "$program" "$floor"; do
  [ -x "$exe" ] || { echo "startup.sh: $exe is missing; build it first" >&2; exit 1; }
done
case "$runs" in ''|*[!0-9]*|0) echo "startup.sh: -n wants a positive number" >&2; exit 2 ;; esac
for tool in xvfb-run Xvfb xdotool /usr/bin/time od $wine ${wine:+wineserver}; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

# The top-left corner of both windows, and a pixel of the client area that no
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
    --floor "$floor" ${wine:+--wine} || status=$?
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
# CPU time of all its threads from exec to the first paint.
measure() {
  local exe=$1 deadline pid start painted cpu rss peak
  local rss_file="$work/peak"
  # A window of the previous run may still be on the screen for a moment.
  deadline=$(($(now_us) + 5000000))
  until [ "$(pixel)" = "$black" ]; do
    [ "$(now_us)" -lt "$deadline" ] || { echo "startup.sh: the screen does not clear" >&2; return 1; }
    pause 0.01
  done
  start=$(now_us)
  # `wine` is a script that execs the loader, which runs the program in the
  # same process: its pid is the program's.
  /usr/bin/time -f %M -o "$rss_file" $wine "$exe" >/dev/null 2>&1 &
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
  # The first field of schedstat is the time on a CPU, in ns.
  cpu=$( (cat /proc/"$pid"/task/*/schedstat 2>/dev/null || true) | awk '{ ns += $1 } END { printf "%d", ns / 1000 }')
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
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$time_pid" 2>/dev/null || true
  peak=$(tail -n 1 "$rss_file")
  echo "$((painted - start)) $cpu $rss $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "$floor" >/dev/null
measure "$program" >/dev/null
printf '%-4s %32s   %32s\n' "" "$(basename "$floor")" "$(basename "$program")"
printf '%-4s %8s %7s %7s %7s   %8s %7s %7s %7s\n' run "wall ms" "CPU ms" "MiB" "peak" "wall ms" "CPU ms" "MiB" "peak"
: >"$work/floor"; : >"$work/program"
for ((i = 1; i <= runs; i++)); do
  # Alternating the two spreads any drift in the machine's load over both.
  f=$(measure "$floor"); p=$(measure "$program")
  echo "$f" >>"$work/floor"; echo "$p" >>"$work/program"
  echo "$i $f $p" | awk '{ printf "%-4s %8.1f %7.1f %7.1f %7.1f   %8.1f %7.1f %7.1f %7.1f\n",
    $1, $2 / 1000, $3 / 1000, $4 / 1024, $5 / 1024, $6 / 1000, $7 / 1000, $8 / 1024, $9 / 1024 }'
done

column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }
medians() { echo "$(column_median "$1" 1) $(column_median "$1" 2) $(column_median "$1" 3) $(column_median "$1" 4)"; }
echo "$runs $(medians "$work/floor") $(medians "$work/program")" | awk -v name="$(basename "$program")" '{
  n = $1; fw = $2; fc = $3; fr = $4; fp = $5; pw = $6; pc = $7; pr = $8; pp = $9
  ratio = pw / fw; extra = (pr - fr) / 1024
  printf "\nMedians of %d runs, %s against the bare window:\n", n, name
  printf "  exec to first paint, wall: %.1f ms against %.1f ms: %.2fx (target at most 1.2x): %s\n",
    pw / 1000, fw / 1000, ratio, ratio <= 1.2 ? "met" : "missed"
  printf "  CPU time until then:       %.1f ms against %.1f ms: %.2fx\n", pc / 1000, fc / 1000, pc / fc
  printf "  resident once shown:       %.1f MiB against %.1f MiB: %+.1f MiB (target at most +5 MiB): %s\n",
    pr / 1024, fr / 1024, extra, extra <= 5 ? "met" : "missed"
  printf "  peak resident of the run:  %.1f MiB against %.1f MiB: %+.1f MiB\n", pp / 1024, fp / 1024, (pp - fp) / 1024
}'
