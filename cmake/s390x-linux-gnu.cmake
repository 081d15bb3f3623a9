# Debian s390x: 64-bit IBM Z, big-endian, under qemu-user.
set(DENTAKU_CROSS_PROCESSOR s390x)
set(DENTAKU_CROSS_COMPILER s390x-linux-gnu)
set(DENTAKU_CROSS_MULTIARCH s390x-linux-gnu)
set(DENTAKU_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
