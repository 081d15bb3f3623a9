#!/usr/bin/env bash
# Checks the committed project on a fresh Debian root of SUITE (trixie,
# bookworm, ...) that mmdebstrap makes from the archive this machine's apt
# uses, and throws away afterwards, also on failure or interrupt. Run as root.
#
# usage: scripts/distro-test.sh SUITE
#          clones HEAD into the root and runs there ./run-tests.sh, then
#          scripts/package-test.sh --here: the package built, lintian, the
#          validators, and its autopkgtest tests run on it installed there
#        scripts/distro-test.sh --debs DIR SUITE
#          only the autopkgtest tests (debian/tests of HEAD) of the packages
#          in DIR, as scripts/package-test.sh built them on this machine
# environment:
#   DISTRO_TEST_SOURCE       git repository to clone (its HEAD) instead of this one
#   DISTRO_TEST_MIRROR       archive URI instead of that of this machine's release
#   DISTRO_TEST_DEB_OPTIONS  DEB_BUILD_OPTIONS of the package build; by default
#                            "nocheck parallel=N", as run-tests.sh has just run
#                            every test on the same tree in the same root
#
# mmdebstrap's unshare mode keeps the root's mounts and processes in
# namespaces of their own: nothing outlives it on the machine.
set -euo pipefail

# ---------------------------------------------------------------- in the root
# mmdebstrap runs this script again as its customize hook, with the root.
if [ "${1:-}" = --hook ]; then
  root="$2"
  timings=()
  phase_name=
  phase() {
    [ -z "$phase_name" ] || timings+=("$(printf '%-34s %6d s%s' "$phase_name" $((SECONDS - phase_start)) "${2:-}")")
    phase_name="$1" phase_start=$SECONDS
    [ -z "$1" ] || printf '\n==> %s (%s)\n' "$1" "$(date +%T)"
  }
  finish() {
    local status=$?
    umount "$root/dev/shm" || true
    phase "" "$([ "$status" -eq 0 ] || echo "  (failed)")"
    printf '\nTimings in the root:\n'
    printf '  %s\n' "${timings[@]}"
  }
  # A clean environment, and the machine's proxy if it has one.
  inroot() {
    local env=(LC_ALL=C.UTF-8 LANG=C.UTF-8 HOME=/root TERM=dumb DEBIAN_FRONTEND=noninteractive
               PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin) v
    for v in http_proxy https_proxy no_proxy; do [ -z "${!v:-}" ] || env+=("$v=${!v}"); done
    chroot "$root" /usr/bin/env -i "${env[@]}" /bin/bash -euo pipefail -c "$1"
  }
  # mmdebstrap binds the machine's own /dev/shm; the tests get one of their
  # own (its /proc, /sys, /dev, /tmp and /run serve as they are).
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
  trap finish EXIT

  phase "git clone"
  git clone --quiet --no-hardlinks "$DISTRO_TEST_REPO" "$root/src/dentaku"
  git -C "$root/src/dentaku" log -1 --format='HEAD %h %s'
  if [ -n "$DISTRO_TEST_DEBS" ]; then
    mkdir "$root/src/debs"
    cp "$DISTRO_TEST_DEBS"/*.deb "$root/src/debs/"
    phase "autopkgtest (installed packages)"
    inroot 'autopkgtest --no-built-binaries /src/debs/*.deb /src/dentaku -- null'
  else
    phase "./run-tests.sh"
    inroot 'cd /src/dentaku && ./run-tests.sh'
    phase "scripts/package-test.sh --here"
    inroot "cd /src/dentaku && DEB_BUILD_OPTIONS='$DISTRO_TEST_DEB_OPTIONS' scripts/package-test.sh --here"
  fi
  exit 0
fi

# ---------------------------------------------------------------- outside
usage() { echo "usage: $0 [--debs DIR] SUITE" >&2; exit 2; }
debs=
case "${1:-}" in
  --debs) [ $# -eq 3 ] || usage; debs="$(readlink -f "$2")"; shift 2 ;;
  -*) usage ;;
esac
[ $# -eq 1 ] || usage
suite="$1"
[[ "$suite" =~ ^[a-z][a-z0-9-]*$ ]] || { echo "distro-test: bad suite name '$suite'" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
  echo "distro-test: needs root (mmdebstrap, chroot)" >&2
  exit 1
fi
if [ -n "$debs" ] && ! compgen -G "$debs/*.deb" >/dev/null; then
  echo "distro-test: no .deb in $debs" >&2
  exit 2
fi
self="$(readlink -f "${BASH_SOURCE[0]}")"
repo="${DISTRO_TEST_SOURCE:-$(git -C "$(dirname "$self")" rev-parse --show-toplevel)}"
git -C "$repo" rev-parse --verify -q HEAD >/dev/null || {
  echo "distro-test: $repo is no git repository with a commit to clone" >&2
  exit 1
}

# The archive of this machine's release, and its security archive, as apt
# knows them.
# shellcheck source=/dev/null
host_codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
archive_of() {
  apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' "Release: $1" | sed -n 1p
}
mirror="${DISTRO_TEST_MIRROR:-$(archive_of "$host_codename")}"
security="$(archive_of "$host_codename-security")"
if [ -z "$mirror" ]; then
  echo "distro-test: apt has no archive of this machine's release '$host_codename';" \
       "set DISTRO_TEST_MIRROR" >&2
  exit 1
fi
sources=("deb $mirror $suite main")
case "$suite" in
  sid | unstable | experimental) ;;
  *) sources+=("deb $mirror $suite-updates main")
     [ -z "$security" ] || sources+=("deb $security $suite-security main") ;;
esac
# The machine's proxy and, for a snapshot archive, its date checks.
aptopts=(--aptopt='APT::Install-Recommends "false"' --aptopt='Acquire::Languages "none"')
for option in Acquire::http::Proxy Acquire::https::Proxy Acquire::Check-Valid-Until Acquire::Check-Date; do
  while read -r line; do aptopts+=(--aptopt="$line"); done < <(apt-config dump --no-empty "$option")
done

# Its unshare mode maps the root's users with newuidmap (uidmap).
command -v mmdebstrap >/dev/null && command -v newuidmap >/dev/null || {
  echo "distro-test: installing mmdebstrap and uidmap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap uidmap
}

echo "distro-test: $suite${debs:+, the autopkgtest tests of $debs}, from:"
printf '  %s\n' "${sources[@]}"
echo "source: $repo at $(git -C "$repo" rev-parse --short HEAD) ($(git -C "$repo" log -1 --format=%s | cut -c1-60))"
export DISTRO_TEST_SELF="$self" DISTRO_TEST_REPO="$repo" DISTRO_TEST_DEBS="$debs"
export DISTRO_TEST_DEB_OPTIONS="${DISTRO_TEST_DEB_OPTIONS:-nocheck parallel=$(nproc)}"
# On a tmpfs the root's few GB are written without waiting for the disk and
# go at once: mmdebstrap makes it in /dev/shm where memory is to spare.
available_kib="$(sed -n 's/^MemAvailable: *\([0-9]*\) kB$/\1/p' /proc/meminfo)"
if [ -z "${TMPDIR:-}" ] && [ "${available_kib:-0}" -ge $((8 * 1024 * 1024)) ] \
    && findmnt -n -t tmpfs /dev/shm >/dev/null; then
  export TMPDIR=/dev/shm
fi
# The root is thrown away: dpkg need not sync every file it unpacks.
status=0
mmdebstrap --mode=unshare --variant=apt --include=autopkgtest,git,ca-certificates \
  "${aptopts[@]}" --dpkgopt=force-unsafe-io \
  --customize-hook='bash "$DISTRO_TEST_SELF" --hook "$1"' \
  "$suite" /dev/null "${sources[@]}" || status=$?
printf '  %-34s %6d s\n' "total, with mmdebstrap" "$SECONDS"
if [ "$status" -eq 0 ]; then
  echo "distro-test $suite: passed"
else
  echo "distro-test $suite: FAILED (status $status)" >&2
fi
exit "$status"
