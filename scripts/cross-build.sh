#!/usr/bin/env bash
# Cross-builds dentaku for another Debian architecture and runs its tests
# there, on Debian 12: i386 (32-bit x86, the x87 on the 32-bit ABI) on this
# machine itself, or under qemu-user where its kernel does not run i386
# programs (a virtual machine's may not), and arm64, armhf (32-bit ARM) and
# s390x (big-endian) under qemu-user. Then the target's dentaku-replay must
# answer a long random session byte for byte as this machine's does.
#
# Usage: scripts/cross-build.sh ARCH [extra cmake arguments...]
#   ARCH: i386, arm64, armhf or s390x
#   e.g. scripts/cross-build.sh armhf -DDENTAKU_BUILD_BENCH=OFF
#
# As root it first adds the foreign architecture and installs the cross
# compiler, qemu and the target's libraries; otherwise the packages must be
# there already (as with scripts/install-deps.sh).
#
# Environment:
#   DENTAKU_CROSS_SOURCE  source tree to build instead of this repository
#                         (same CMake options and layout expected)
#   DENTAKU_CROSS_BUILD   build folder (default: build-<arch> in the source tree)
#   DENTAKU_I386_EMULATE  1: run the i386 programs under qemu-user even where
#                         this machine runs them itself
set -euo pipefail
# Folders given in the environment are relative to where the script was run.
caller="$PWD"
cd "$(dirname "$0")/.."
repo="$PWD"

usage() {
  echo "usage: $0 i386|arm64|armhf|s390x [extra cmake arguments...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
arch="$1"
shift
# The compilers' prefix, which names the toolchain file, and qemu-user's
# program; i386 programs need it only where this machine cannot run them
# (see below).
case "$arch" in
  i386) triplet=i686-linux-gnu qemu="" ;;
  arm64) triplet=aarch64-linux-gnu qemu=qemu-aarch64 ;;
  armhf) triplet=arm-linux-gnueabihf qemu=qemu-arm ;;
  s390x) triplet=s390x-linux-gnu qemu=qemu-s390x ;;
  *) usage ;;
esac

source_dir="$(cd "$caller" && cd "${DENTAKU_CROSS_SOURCE:-$repo}" && pwd)"
build_dir="${DENTAKU_CROSS_BUILD:-$source_dir/build-$arch}"
case "$build_dir" in
  /*) ;;
  *) build_dir="$caller/$build_dir" ;;
esac
toolchain="$repo/cmake/$triplet.cmake"

# Host side: the cross compiler, the emulator, the build tools, and Qt's
# moc/uic/rcc, which run at build time and so must be x86_64 programs.
# Target side: every library the programs link, for the foreign architecture.
# qt6-base-dev:ARCH brings the target's Qt libraries and platform plugins
# (offscreen among them); its Qt tools dependency is Multi-Arch: foreign and
# is met by the host's qt6-base-dev-tools. qt6-base-private-dev:ARCH has the
# private Qt headers of the window test of what a screen reader is told.
host_packages=(
  "g++-$triplet" ${qemu:+qemu-user} cmake ninja-build pkgconf
  qt6-base-dev-tools fonts-ipafont-gothic python3
)
target_packages=(
  "libgtest-dev:$arch" "libbenchmark-dev:$arch" "libmpfr-dev:$arch"
  "qt6-base-dev:$arch" "qt6-base-private-dev:$arch" "libxcb1-dev:$arch" "libxcb-xkb-dev:$arch"
)

# Without the target's libraries (see below): the core, its tests and
# dentaku-replay against the cross compiler's own C library, GoogleTest built
# from its source, and neither the window, the benchmarks nor the MPFR tests.
core_packages=(googletest)

start=$SECONDS
with_libraries=1
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  dpkg --add-architecture "$arch"
  apt-get update
  apt-get install -y --no-install-recommends "${host_packages[@]}"
  # Multi-Arch: same libraries must have one version for all architectures,
  # so this may also upgrade some host libraries (libc6 and the like) to the
  # archive's current version. When the archive has not yet built that
  # version for the target (a security update still on its way), they cannot
  # be installed at all, and only the core is built.
  if ! apt-get install -y --no-install-recommends "${target_packages[@]}"; then
    with_libraries=0
    apt-get install -y --no-install-recommends "${core_packages[@]}"
  fi
else
  echo "cross-build: not root, assuming these are installed:" \
       "${host_packages[*]} and ${target_packages[*]} (or ${core_packages[*]})" >&2
  dpkg-query -W "qt6-base-dev:$arch" >/dev/null 2>&1 || with_libraries=0
fi
echo "cross-build: packages took $((SECONDS - start)) s" >&2

# An x86_64 kernel may have been built without 32-bit programs, as on some
# virtual machines ("Exec format error"): a tiny one tells, and where it does
# not run, qemu-user runs the i386 programs as it does the other targets'.
if [ "$arch" = i386 ]; then
  probe_dir="$(mktemp -d)"
  printf '#include <stdio.h>\nint main(void) { puts("i386"); return 0; }\n' >"$probe_dir/probe.c"
  "$triplet-gcc" -static -o "$probe_dir/probe" "$probe_dir/probe.c"
  if [ "${DENTAKU_I386_EMULATE:-0}" = 1 ]; then
    probe="not tried (DENTAKU_I386_EMULATE=1)"
  else
    probe="$("$probe_dir/probe" 2>&1)" || true
  fi
  rm -rf "$probe_dir"
  if [ "$probe" = i386 ]; then
    echo "cross-build: this machine runs the i386 programs itself" >&2
  else
    qemu=qemu-i386
    echo "cross-build: this machine does not run i386 programs ($probe);" \
         "they run under $qemu" >&2
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y --no-install-recommends qemu-user; fi
  fi
fi

# -L / because the target's loader and libc are the multiarch ones in
# /lib/<multiarch>, the same build as the libraries linked against them. The
# cross toolchain's own copy in /usr/$triplet is a different glibc build:
# mixed with the multiarch libc.so it deadlocks in the first pthread_create.
# Without the multiarch libraries that copy is the one linked against, into
# static programs, which need no loader of the target's on this machine.
mode_args=(-DDENTAKU_BUILD_UI=ON -DDENTAKU_BUILD_BENCH=ON -DDENTAKU_TEST_WITH_MPFR=ON
           -DDENTAKU_GOOGLETEST_FROM_SOURCE=OFF -DCMAKE_EXE_LINKER_FLAGS=)
root=/
if [ "$with_libraries" -eq 0 ]; then
  echo "cross-build: the $arch libraries cannot be installed beside this machine's;" \
       "building the core, its tests and dentaku-replay only" >&2
  mode_args=(-DDENTAKU_BUILD_UI=OFF -DDENTAKU_BUILD_BENCH=OFF -DDENTAKU_TEST_WITH_MPFR=OFF
             -DDENTAKU_GOOGLETEST_FROM_SOURCE=ON -DCMAKE_EXE_LINKER_FLAGS=-static)
  root="/usr/$triplet"
fi
run_target=()
# Empty where the target's programs run here, also in a build folder where
# they did not on an earlier run.
emulator_arg=("-DCMAKE_CROSSCOMPILING_EMULATOR=")
if [ -n "$qemu" ]; then
  emulator="$(command -v "$qemu")" || { echo "cross-build: $qemu not found" >&2; exit 1; }
  run_target=("$emulator" -L "$root")
  emulator_arg=("-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator;-L;$root")
fi

# CMake reads the toolchain file only when a build folder is first configured:
# one first configured without it would silently stay native. Given on the
# command line, it is kept with the type UNINITIALIZED.
if [ -f "$build_dir/CMakeCache.txt" ] &&
   [ "$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")" != "$toolchain" ]; then
  echo "cross-build: $build_dir was configured without $toolchain; remove it first" >&2
  exit 1
fi

start=$SECONDS
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  "${emulator_arg[@]}" \
  "${mode_args[@]}" \
  "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
echo "cross-build: configure and build took $((SECONDS - start)) s" >&2

start=$SECONDS
# On a crash QtTest would attach gdb to the emulator and print qemu's own
# stack, which says nothing about the test.
QTEST_DISABLE_STACK_DUMP=1 \
  ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
echo "cross-build: tests took $((SECONDS - start)) s" >&2

# The digits must not depend on the processor: the foreign dentaku-replay
# answers a long random session byte for byte as this machine's does; on
# i386, where the x87 computes, its build on the software format too.
if [ "$source_dir" = "$repo" ]; then
  start=$SECONDS
  host_build="$repo/build"
  if [ ! -x "$host_build/tools/replay/dentaku-replay" ]; then
    cmake -S "$repo" -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$host_build" --target dentaku-replay
  fi
  for tool in "$build_dir"/tools/replay/dentaku-replay "$build_dir"/tools/replay/dentaku-replay_portable; do
    [ -x "$tool" ] || continue
    sh "$repo/tests/replay/formats_agree.sh" python3 "$repo/tests/replay/random_session.py" \
      "$host_build/tools/replay/dentaku-replay" "${run_target[*]} $tool" 200000
  done
  echo "cross-build: the session comparison took $((SECONDS - start)) s" >&2
fi
