# Cross build for ppc64le Linux (long double is IBM double-double) with
# Debian's g++-powerpc64le-linux-gnu; the programs and tests run under
# qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(ADDER_TRIPLET powerpc64le-linux-gnu)
set(ADDER_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
