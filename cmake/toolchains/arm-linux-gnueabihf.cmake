# Cross build for armhf Linux (long double is double) with Debian's
# g++-arm-linux-gnueabihf; the programs and tests run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(ADDER_TRIPLET arm-linux-gnueabihf)
set(ADDER_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
