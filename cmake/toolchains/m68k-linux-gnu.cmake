# Cross build for m68k Linux (big-endian; long double is the 68881's
# extended format, 64-bit significand in twelve bytes) with Debian's
# g++-m68k-linux-gnu; the programs and tests run under qemu-m68k.
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(ADDER_TRIPLET m68k-linux-gnu)
set(ADDER_QEMU qemu-m68k)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
