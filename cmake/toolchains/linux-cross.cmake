# Shared by the Linux cross toolchain files: Debian's cross compiler for
# ADDER_TRIPLET, its libraries under /usr/<triplet>, and qemu-user
# (ADDER_QEMU), where it is installed, to run the target's programs with
# those libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ADDER_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ADDER_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${ADDER_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ADDER_EMULATOR_PACKAGE "${ADDER_QEMU}: apt-get install qemu-user")
find_program(ADDER_QEMU_PROGRAM ${ADDER_QEMU})
if(ADDER_QEMU_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ADDER_QEMU_PROGRAM} -L /usr/${ADDER_TRIPLET})
endif()
