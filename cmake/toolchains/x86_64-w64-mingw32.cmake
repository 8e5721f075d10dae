# Cross build for Windows x86-64 with Debian's MinGW-w64 (the posix-thread
# compiler, g++-mingw-w64-x86-64-posix); the programs run under wine, in a
# prefix of the build's own (made when the tests first run), with the
# compiler's runtime DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine finds the compiler's runtime DLLs for a program that is not static,
# as qemu finds a Linux target's libraries under -L.
set(dll_folders)
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  get_filename_component(folder "${dll}" DIRECTORY)
  list(APPEND dll_folders "${folder}")
endforeach()
list(JOIN dll_folders : dll_folders)
# The builder's own emulator, given with -DCMAKE_CROSSCOMPILING_EMULATOR,
# wins; where wine is not installed, it is named alone, for the tests to ask
# for it.
if(NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
  find_program(ADDER_WINE wine NO_CACHE)
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
  if(ADDER_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR /bin/sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine
                                      --dlls=${dll_folders})
  endif()
endif()
