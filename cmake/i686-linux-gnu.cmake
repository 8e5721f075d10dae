# Cross build for 32-bit x86 Linux (x87 long double) with Debian's
# g++-i686-linux-gnu. The programs run on this machine's own CPU, which puts
# the real x87 under test in 32-bit mode; the tests link statically, so no
# 32-bit runtime need be installed.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ADDER_TRIPLET i686-linux-gnu)
set(ADDER_STATIC_TESTS ON)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
