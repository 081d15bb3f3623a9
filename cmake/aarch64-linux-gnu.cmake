# Debian arm64: 64-bit ARM, under qemu-user.
set(DENTAKU_CROSS_PROCESSOR aarch64)
set(DENTAKU_CROSS_COMPILER aarch64-linux-gnu)
set(DENTAKU_CROSS_MULTIARCH aarch64-linux-gnu)
set(DENTAKU_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
