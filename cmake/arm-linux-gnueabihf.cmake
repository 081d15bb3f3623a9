# Debian armhf: 32-bit ARM with hardware floating point, under qemu-user.
set(DENTAKU_CROSS_PROCESSOR arm)
set(DENTAKU_CROSS_COMPILER arm-linux-gnueabihf)
set(DENTAKU_CROSS_MULTIARCH arm-linux-gnueabihf)
set(DENTAKU_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
