# Cross build for s390x Linux (big-endian; long double is binary128) with
# Debian's g++-s390x-linux-gnu; the programs and tests run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ADDER_TRIPLET s390x-linux-gnu)
set(ADDER_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
