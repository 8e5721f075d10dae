# Shared by the Linux cross toolchain files: Debian's cross compiler for
# ADDER_TRIPLET, its libraries under /usr/<triplet>, and qemu-user
# (ADDER_QEMU) as the emulator that runs the target's programs, with those
# libraries. Nothing runs here: the tests start the emulator, and stop the
# configure step where it is not installed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ADDER_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ADDER_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${ADDER_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The builder's own emulator, given with -DCMAKE_CROSSCOMPILING_EMULATOR, wins.
if(NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
  find_program(ADDER_QEMU_PROGRAM ${ADDER_QEMU})
  if(ADDER_QEMU_PROGRAM)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ADDER_QEMU_PROGRAM} -L /usr/${ADDER_TRIPLET})
  else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ADDER_QEMU} -L /usr/${ADDER_TRIPLET})
  endif()
endif()
