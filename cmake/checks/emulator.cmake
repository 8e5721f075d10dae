# How this build runs a program of the target, decided once per configure by
# running one, linked as adder links; the checks and the tests follow it:
#   ADDER_TARGET_RUNS    cpu, binfmt_misc (the kernel hands it to an
#                        emulator), emulator (CMAKE_CROSSCOMPILING_EMULATOR)
#                        or none
#   ADDER_TARGET_RUNNER  what goes before the program: the emulator, or nothing
# The emulator goes first, but for static test programs (ADDER_STATIC_TESTS),
# which run by themselves where they can, so that the CPU's own x87 is under
# test. A runner that cannot start the program, or under which it fails,
# crashes or hangs, does not run the target's programs.
include(${CMAKE_CURRENT_LIST_DIR}/probe.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/binfmt.cmake)

adder_configurations(configurations)
list(GET configurations 0 config)
adder_try(run_check CONFIG "${config}" CODE "#include <cstdio>\nint main() { std::puts(\"ran\"); }"
          LINK_OPTIONS ${adder_static_option})
if(NOT run_check_BUILT AND adder_static)
  message(FATAL_ERROR "A program does not link statically, as adder does, with this build's compiler and flags: a "
                      "static adder needs the static C library. Install it, or configure with -DADDER_STATIC=OFF.\n"
                      "${run_check_ERRORS}")
elseif(NOT run_check_BUILT)
  message(FATAL_ERROR "A program does not link with this build's compiler and flags:\n${run_check_ERRORS}")
endif()

set(ways cpu)
set(failures)
if(CMAKE_CROSSCOMPILING)
  set(ways)
  if(ADDER_ELF) # a format that a kernel may run by itself
    set(ways cpu)
  endif()
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND DEFINED ADDER_EMULATOR_PACKAGE)
    set(failures "emulator: not found")
  elseif(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(failures "no emulator is named (CMAKE_CROSSCOMPILING_EMULATOR)")
  elseif(ADDER_STATIC_TESTS)
    list(APPEND ways emulator)
  else()
    list(PREPEND ways emulator)
  endif()
endif()
set(ADDER_TARGET_RUNS none)
set(ADDER_TARGET_RUNNER "")
foreach(way IN LISTS ways)
  set(runner "")
  if(way STREQUAL "emulator")
    set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  execute_process(COMMAND ${runner} ${run_check_PROGRAM} OUTPUT_VARIABLE output ERROR_VARIABLE errors
                  RESULT_VARIABLE status TIMEOUT ${ADDER_PROBE_SECONDS})
  if(status STREQUAL "0" AND output MATCHES "^ran")
    set(ADDER_TARGET_RUNS ${way})
    set(ADDER_TARGET_RUNNER ${runner})
    break()
  endif()
  # The status and the first line of the complaint. A program that the
  # kernel refuses is handed to the shell, whose complaint (dash's, or
  # bash's) quotes the program's bytes, with a status of its own.
  string(FIND "${errors}" "${run_check_PROGRAM}: 1: " dash)
  string(FIND "${errors}" "${run_check_PROGRAM}: cannot execute binary file" bash)
  string(REGEX REPLACE "\n.*" "" errors "${errors}")
  if(dash GREATER -1 OR bash GREATER -1 OR "${status} ${errors}" MATCHES "Exec format error")
    set(errors "the kernel does not run it")
  else()
    string(STRIP "${status} ${errors}" errors)
  endif()
  list(APPEND failures "${way}: ${errors}")
endforeach()
list(JOIN failures "; " failures)

set(install "")
if(DEFINED ADDER_EMULATOR_PACKAGE)
  set(install "install the toolchain's emulator (${ADDER_EMULATOR_PACKAGE})")
elseif(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(install "install the emulator that CMAKE_CROSSCOMPILING_EMULATOR names")
elseif(CMAKE_CROSSCOMPILING)
  set(install "name an emulator with -DCMAKE_CROSSCOMPILING_EMULATOR=PROGRAM")
endif()
set(remedy "configure with -DBUILD_TESTING=OFF to build the program alone")
if(install)
  set(remedy "${install}, or ${remedy}")
endif()
if(ADDER_TARGET_RUNS STREQUAL "none")
  set(hint "")
  if(install)
    set(hint " (${install} to run them)")
  endif()
  message(STATUS "No program of the target can run here (${failures}): the checks that need a run are left "
                 "out${hint}")
elseif(CMAKE_CROSSCOMPILING)
  set(how "under ${runner}")
  if(ADDER_TARGET_RUNS STREQUAL "cpu")
    set(how "on this machine's own CPU")
    adder_binfmt_handler(${run_check_PROGRAM} handler)
    if(handler)
      set(ADDER_TARGET_RUNS binfmt_misc)
      set(how "through the kernel's binfmt_misc handler ${handler}")
    endif()
  endif()
  list(JOIN how " " how)
  message(STATUS "The target's programs run here ${how}")
endif()

# The tests run the target's programs.
if(BUILD_TESTING AND ADDER_TARGET_RUNS STREQUAL "none")
  message(FATAL_ERROR "The tests run the target's programs, and none can run here (${failures}): ${remedy}.")
elseif(BUILD_TESTING AND CMAKE_CROSSCOMPILING AND NOT ADDER_TARGET_RUNNER AND adder_static AND NOT ADDER_STATIC_TESTS)
  message(FATAL_ERROR "The tests run the target's programs, and this machine runs only its static ones by itself "
                      "(${failures}), which the test programs are not: configure with -DADDER_STATIC_TESTS=ON, or "
                      "${remedy}.")
endif()
