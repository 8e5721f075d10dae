# Cross build for armel Linux (soft-float ARM, long double is double) with
# Debian's g++-arm-linux-gnueabi; the programs and tests run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(ADDER_TRIPLET arm-linux-gnueabi)
set(ADDER_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
