# Cross build for riscv64 Linux (long double is binary128) with Debian's
# g++-riscv64-linux-gnu; the programs and tests run under qemu-riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(ADDER_TRIPLET riscv64-linux-gnu)
set(ADDER_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
