# Cross build for 32-bit x86 Linux (x87 long double) with Debian's
# g++-i686-linux-gnu. The programs run on this machine's own CPU, which puts
# the real x87 under test in 32-bit mode, unless the kernel cannot run 32-bit
# programs (some virtual machines leave that out): then they run under
# qemu-i386. The tests link statically, so no 32-bit runtime need be
# installed (and qemu-i386 hangs on a dynamically linked program that forks).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ADDER_TRIPLET i686-linux-gnu)
set(ADDER_STATIC_TESTS ON)

set(ia32_probe ${CMAKE_BINARY_DIR}/CMakeFiles/ia32-probe)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/CMakeFiles)
execute_process(COMMAND sh -c "echo 'int main(void) { return 0; }' | ${ADDER_TRIPLET}-gcc -static -x c - -o '${ia32_probe}' && '${ia32_probe}'"
                RESULT_VARIABLE ia32_native OUTPUT_QUIET ERROR_QUIET)
if(NOT ia32_native EQUAL 0)
  set(ADDER_QEMU qemu-i386)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
