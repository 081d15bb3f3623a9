# Cross-compiles for another Debian architecture with Debian's cross compiler
# and that architecture's multiarch packages (dpkg --add-architecture). Those
# install next to the host's libraries in /usr/lib/<multiarch>, so there is
# no separate sysroot: the library architecture alone keeps CMake from
# picking up the host's libraries and packages. Included by the file of each
# architecture, which sets:
#   DENTAKU_CROSS_PROCESSOR  CMAKE_SYSTEM_PROCESSOR
#   DENTAKU_CROSS_COMPILER   the compilers' prefix (i686-linux-gnu)
#   DENTAKU_CROSS_MULTIARCH  the multiarch folder (i386-linux-gnu)
#   DENTAKU_CROSS_QEMU       qemu-user's program, or empty where this
#                            machine runs the target's programs itself
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${DENTAKU_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${DENTAKU_CROSS_COMPILER}-gcc)
set(CMAKE_CXX_COMPILER ${DENTAKU_CROSS_COMPILER}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${DENTAKU_CROSS_MULTIARCH})

# pkg-config must read the target's .pc files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${DENTAKU_CROSS_MULTIARCH}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Debian's Qt for the target is a native build of it, not a cross-built Qt,
# so its config files need no QT_HOST_PATH: Qt6CoreTools and Qt6WidgetsTools
# point at /usr/lib/qt6/libexec/{moc,rcc,uic}, which the host's
# qt6-base-dev-tools (Multi-Arch: foreign) provides as the host's programs.

# Tests, gtest_discover_tests and custom commands that name a target run it
# through qemu. -L / because the target's loader and libc that the Qt, GTest
# and MPFR libraries need are the multiarch ones in /lib/<multiarch>; the
# cross toolchain's copies in /usr/<triplet> are a different build.
if(DENTAKU_CROSS_QEMU AND NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(DENTAKU_QEMU NAMES ${DENTAKU_CROSS_QEMU})
  if(DENTAKU_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${DENTAKU_QEMU};-L;/")
  endif()
endif()
