# Cross build for aarch64 Linux with Debian's g++-aarch64-linux-gnu;
# the programs and tests run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ADDER_TRIPLET aarch64-linux-gnu)
set(ADDER_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
