# Cross build for 32-bit x86 Linux (x87 long double) with Debian's
# g++-i686-linux-gnu; the programs run under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ADDER_TRIPLET i686-linux-gnu)
set(ADDER_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
