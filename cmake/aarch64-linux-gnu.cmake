# Cross-compiles for 64-bit ARM Linux with Debian's cross compiler and the
# arm64 multiarch packages (dpkg --add-architecture arm64). Those install
# next to the host's libraries in /usr/lib/aarch64-linux-gnu, so there is no
# separate sysroot: the library architecture alone keeps CMake from picking
# up the host's x86_64 libraries and packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config must read the arm64 .pc files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Debian's arm64 Qt is a native arm64 build, not a cross-built Qt, so its
# config files need no QT_HOST_PATH: Qt6CoreTools and Qt6WidgetsTools point
# at /usr/lib/qt6/libexec/{moc,rcc,uic}, which the host's qt6-base-dev-tools
# (Multi-Arch: foreign) provides as x86_64 programs.

# Tests, gtest_discover_tests and custom commands that name a target run it
# through qemu. -L / because the arm64 loader and libc that the Qt, GTest and
# MPFR libraries need are the multiarch ones in /lib/aarch64-linux-gnu; the
# cross toolchain's copies in /usr/aarch64-linux-gnu are a different build.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(DENTAKU_QEMU_AARCH64 NAMES qemu-aarch64)
  if(DENTAKU_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${DENTAKU_QEMU_AARCH64};-L;/")
  endif()
endif()
