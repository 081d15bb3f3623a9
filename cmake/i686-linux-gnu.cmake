# Debian i386: 32-bit x86 with the x87, run by this machine itself.
set(DENTAKU_CROSS_PROCESSOR i686)
set(DENTAKU_CROSS_COMPILER i686-linux-gnu)
set(DENTAKU_CROSS_MULTIARCH i386-linux-gnu)
set(DENTAKU_CROSS_QEMU )
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
