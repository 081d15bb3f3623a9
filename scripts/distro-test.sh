#!/usr/bin/env bash
# Builds and tests the committed project on another Debian release: makes a
# minimal root of SUITE (trixie, bookworm, ...) with debootstrap from the
# archive this machine's apt already uses, clones HEAD into it, runs
# ./run-tests.sh there with chroot and, where the clone has debian/control,
# builds the binary package and checks it with lintian. Run as root.
#
# usage: scripts/distro-test.sh [--keep] SUITE
#   --keep   leave the root (unmounted) for a look afterwards; its path is printed
# environment:
#   DISTRO_TEST_SOURCE       git repository to clone (its HEAD) instead of this one
#   DISTRO_TEST_MIRROR       archive URI instead of the one in the apt sources
#   DISTRO_TEST_TMPFS        yes: build the root on a tmpfs, no: on the disk of
#                            /tmp; by default yes with 8 GiB of memory available
#                            (and not with --keep)
#   DISTRO_TEST_DEB_OPTIONS  DEB_BUILD_OPTIONS of the package build; by default
#                            "nocheck parallel=N", as run-tests.sh has just run
#                            every test on the same tree in the same root
#
# Every mount is made in a private mount namespace where unshare is allowed,
# and undone on exit, failure or interrupt; the root is deleted only once no
# mount is left under it.
set -euo pipefail

usage() { echo "usage: $0 [--keep] SUITE" >&2; exit 2; }
keep=no
suite=
for arg in "$@"; do
  case "$arg" in
    --keep) keep=yes ;;
    -*) usage ;;
    *) [ -z "$suite" ] || usage; suite="$arg" ;;
  esac
done
[ -n "$suite" ] || usage
[[ "$suite" =~ ^[a-z][a-z0-9-]*$ ]] || { echo "distro-test: bad suite name '$suite'" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
  echo "distro-test: needs root (debootstrap, mount, chroot)" >&2
  exit 1
fi

self="$(readlink -f "${BASH_SOURCE[0]}")"
# Mounts made in a namespace of our own cannot leak to the machine, even if
# this script is killed before it cleans up.
if [ -z "${DISTRO_TEST_IN_NAMESPACE:-}" ] && command -v unshare >/dev/null \
    && unshare --mount --propagation private true 2>/dev/null; then
  export DISTRO_TEST_IN_NAMESPACE=1
  exec unshare --mount --propagation private -- bash "$self" "$@"
fi

repo="${DISTRO_TEST_SOURCE:-$(git -C "$(dirname "$self")" rev-parse --show-toplevel)}"
jobs="$(nproc)"

# ---------------------------------------------------------------- phases
timings=()
phase_name=
phase_start=0
end_phase() {
  if [ -n "$phase_name" ]; then
    timings+=("$(printf '%-34s %6d s%s' "$phase_name" $((SECONDS - phase_start)) "${1:-}")")
  fi
  phase_name=
}
phase() {
  end_phase
  phase_name="$1"
  phase_start=$SECONDS
  printf '\n==> %s (%s)\n' "$1" "$(date +%T)"
}

# ---------------------------------------------------------------- the archive
# Prints "URI SUITE" for every enabled deb entry of the apt sources, one-line
# (*.list) and deb822 (*.sources) alike.
apt_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" && NF >= 3 { print $2, $3 }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = uris = suites = key = ""; enabled = "yes"
        for (i = 1; i <= NF; i++) {
          line = $i
          if (line ~ /^#/) continue
          if (line ~ /^[ \t]/) { value = line }
          else {
            key = tolower(substr(line, 1, index(line, ":") - 1))
            value = substr(line, index(line, ":") + 1)
          }
          if (key == "types") types = types " " value
          else if (key == "uris") uris = uris " " value
          else if (key == "suites") suites = suites " " value
          else if (key == "enabled") enabled = tolower(value)
        }
        gsub(/[ \t]/, "", enabled)
        if (enabled == "no" || (" " types " ") !~ /[ \t]deb[ \t]/) next
        nu = split(uris, u, /[ \t]+/); ns = split(suites, s, /[ \t]+/)
        for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++)
          if (u[a] != "" && s[b] != "") print u[a], s[b]
      }' "$f"
  done
}

# shellcheck source=/dev/null
host_codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
entries="$(apt_entries | awk '$1 ~ /^https?:\/\//')"
# The archive is the source of this machine's own release; security updates
# come from the source of its -security suite.
mirror="${DISTRO_TEST_MIRROR:-$(awk -v s="$host_codename" '$2 == s { print $1; exit }' <<<"$entries")}"
security="$(awk -v s="$host_codename" '$2 == s "-security" || $2 == s "/updates" { print $1; exit }' <<<"$entries")"
updates="$(awk -v s="$host_codename" '$2 == s "-updates" { print "yes"; exit }' <<<"$entries")"
if [ -z "$mirror" ]; then
  echo "distro-test: no apt source of this machine's release '$host_codename' found" \
       "in /etc/apt/sources.list{,.d}; set DISTRO_TEST_MIRROR" >&2
  exit 1
fi
case "$suite" in sid | unstable | experimental) security=; updates= ;; esac

command -v debootstrap >/dev/null || {
  echo "distro-test: installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
}
# A release newer than this debootstrap knows is made like sid.
script=()
[ -e "/usr/share/debootstrap/scripts/$suite" ] || script=(/usr/share/debootstrap/scripts/sid)

# ---------------------------------------------------------------- clean-up
work="$(mktemp -d /tmp/distro-test.XXXXXXXX)"
root="$work/root"
mounts=()

# Each mount is made private at once, so that nothing mounted on or below it
# shows anywhere else, as it would from a shared /dev onto the machine's own.
add_mount() {
  local target="$1"; shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounts+=("$target")
  mount --make-private "$target"
}

# The mount points at or below the root, deepest first.
mounts_below_root() {
  findmnt -rn -o TARGET | awk -v r="$root" '$0 == r || index($0, r "/") == 1' | sort -r
}

# Ends what still runs inside the root (a session bus, an X server a test
# left), by process id: all of it was started by this script.
stop_processes_in_root() {
  local signal pid pids
  for signal in TERM KILL; do
    pids=()
    for pid in /proc/[0-9]*; do
      [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && pids+=("${pid#/proc/}")
    done
    [ "${#pids[@]}" -gt 0 ] || return 0
    echo "stopping ${#pids[@]} process(es) left in the root with SIG$signal: ${pids[*]}"
    kill -s "$signal" "${pids[@]}" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      sleep 0.5
      local alive=0
      for pid in "${pids[@]}"; do [ -e "/proc/$pid" ] && alive=1; done
      [ "$alive" -eq 1 ] || return 0
    done
  done
}

unmount_all() {
  local i target
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}" \
      || echo "distro-test: cannot unmount ${mounts[i]}" >&2
  done
  mounts=()
  # Whatever else is mounted there (debootstrap's own, or a build's).
  while read -r target; do
    [ -n "$target" ] || continue
    umount "$target" 2>/dev/null || umount --lazy "$target" \
      || echo "distro-test: cannot unmount $target" >&2
  done < <(mounts_below_root)
}

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  set +e
  if [ -n "$phase_name" ]; then end_phase "  (failed)"; fi
  phase "clean-up"
  if [ -n "$running" ] && kill -0 "$running" 2>/dev/null; then
    echo "stopping $running: $(tr '\0' ' ' < "/proc/$running/cmdline" 2>/dev/null | cut -c1-80)"
    kill -s TERM "$running" 2>/dev/null
    wait "$running" 2>/dev/null
  fi
  stop_processes_in_root
  unmount_all
  local left
  left="$(mounts_below_root)"
  [ -n "$left" ] || echo "no mount left below $work"
  if [ -n "$left" ]; then
    # Deleting now would delete through a mount, e.g. the machine's /dev.
    echo "distro-test: NOT deleting $work: still mounted below it:" >&2
    echo "$left" >&2
    status=1
  elif [ "$keep" = yes ] && [ -d "$root" ]; then
    echo "kept the root (nothing mounted): $root"
    echo "  enter it with: chroot $root /bin/bash  (mount /proc, /dev and /dev/pts first)"
  else
    rm -rf --one-file-system -- "$work"
    [ ! -e "$work" ] || { echo "distro-test: could not delete $work" >&2; status=1; }
  fi
  end_phase
  echo
  echo "Timings ($suite):"
  printf '  %s\n' "${timings[@]}"
  printf '  %-34s %6d s\n' "total" "$SECONDS"
  if [ "$status" -eq 0 ]; then
    echo "distro-test $suite: passed"
  else
    echo "distro-test $suite: FAILED (status $status)" >&2
  fi
  exit "$status"
}
running=
trap cleanup EXIT
trap 'echo "distro-test: interrupted" >&2; exit 130' INT
trap 'echo "distro-test: terminated" >&2; exit 143' TERM

# Long commands run in the background so that a signal reaches the trap at
# once; the trap then stops them.
run() {
  "$@" &
  running=$!
  wait "$running"
  running=
}

# Runs a shell command inside the root as root, with a clean environment.
inroot() {
  local env=(LC_ALL=C.UTF-8 LANG=C.UTF-8 HOME=/root TERM=dumb
             PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
             DEBIAN_FRONTEND=noninteractive)
  local v
  for v in http_proxy https_proxy no_proxy; do
    [ -z "${!v:-}" ] || env+=("$v=${!v}")
  done
  run chroot "$root" /usr/bin/env -i "${env[@]}" /bin/bash -euo pipefail -c "$1"
}

echo "distro-test: $suite from $mirror${security:+ and $security} into $root"
echo "source: $repo at $(git -C "$repo" rev-parse --short HEAD) ($(git -C "$repo" log -1 --format=%s | cut -c1-60))"

# ---------------------------------------------------------------- the root
# On a tmpfs the root's 2-3 GB are written without waiting for the disk and
# go with one unmount (deleting them from a disk mounted with discard takes
# minutes).
tmpfs="${DISTRO_TEST_TMPFS:-auto}"
if [ "$tmpfs" = auto ]; then
  tmpfs=no
  available_kib="$(awk '$1 == "MemAvailable:" { print $2 }' /proc/meminfo)"
  [ "${available_kib:-0}" -lt $((8 * 1024 * 1024)) ] || tmpfs=yes
fi
# A kept root must outlive its mounts.
[ "$keep" = no ] || tmpfs=no
if [ "$tmpfs" = yes ]; then
  add_mount "$root" -t tmpfs -o mode=0755,size=75% tmpfs
  echo "the root is on a tmpfs"
fi

phase "debootstrap --variant=minbase $suite"
run debootstrap --variant=minbase "$suite" "$root" "$mirror" "${script[@]}"

phase "apt configuration"
{
  echo "Types: deb"
  echo "URIs: $mirror"
  echo "Suites: $suite${updates:+ $suite-updates}"
  echo "Components: main"
  if [ -n "$security" ]; then
    echo
    echo "Types: deb"
    echo "URIs: $security"
    echo "Suites: $suite-security"
    echo "Components: main"
  fi
} > "$root/etc/apt/sources.list.d/debian.sources"
rm -f "$root/etc/apt/sources.list"
{
  echo 'APT::Install-Recommends "false";'
  echo 'Acquire::Languages "none";'
  # The machine's proxy and, for a snapshot archive, its date checks.
  apt-config dump | grep -E '^Acquire::(https?::Proxy|Check-Valid-Until|Check-Date) ' || true
} > "$root/etc/apt/apt.conf.d/90distro-test"
# The root is thrown away: no fsync for every unpacked file.
echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/90distro-test"
rm -f "$root/etc/resolv.conf"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
cat "$root/etc/apt/sources.list.d/debian.sources"

phase "git clone"
mkdir -p "$root/src"
run git clone --quiet --no-hardlinks "$repo" "$root/src/dentaku"
git -C "$root/src/dentaku" log -1 --format='HEAD %h %s'

phase "mounts"
add_mount "$root/proc" -t proc proc
add_mount "$root/sys" --bind /sys
mount -o remount,bind,ro "$root/sys"
add_mount "$root/dev" --bind /dev
add_mount "$root/dev/pts" --bind /dev/pts
add_mount "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs
add_mount "$root/tmp" -t tmpfs -o mode=1777,nosuid,nodev tmpfs
add_mount "$root/run" -t tmpfs -o mode=0755,nosuid,nodev tmpfs
mkdir -p "$root/run/lock" && chmod 1777 "$root/run/lock"
findmnt -rn -o TARGET,FSTYPE,PROPAGATION | awk -v r="$root" '$1 == r || index($1, r "/") == 1'

# ---------------------------------------------------------------- the tests
phase "./run-tests.sh"
inroot 'cd /src/dentaku && ./run-tests.sh'

# ---------------------------------------------------------------- the package
if [ -f "$root/src/dentaku/debian/control" ]; then
  deb_options="${DISTRO_TEST_DEB_OPTIONS:-nocheck parallel=$jobs}"
  phase "package build dependencies, lintian"
  mkdir -p "$root/src/package"
  run git clone --quiet --no-hardlinks "$repo" "$root/src/package/dentaku"
  inroot 'cd /src/package/dentaku && apt-get build-dep -y --no-install-recommends ./ \
          && apt-get install -y --no-install-recommends lintian'

  phase "dpkg-buildpackage -b -us -uc"
  echo "DEB_BUILD_OPTIONS=$deb_options"
  inroot "cd /src/package/dentaku && DEB_BUILD_OPTIONS='$deb_options' dpkg-buildpackage -b -us -uc"

  phase "lintian"
  inroot 'cd /src/package && ls -l *.deb && lintian --info --fail-on error,warning *.deb \
          && echo "lintian: no error, no warning"'
else
  echo
  echo "no debian/control in the clone: no package built"
fi
end_phase
