# How this machine runs the target's programs, for the tests and the
# configure-time probes. One small static program of the target, built and
# run once per configure, tells whether this machine runs the target's
# static programs by itself (i686 on an x86-64 kernel that runs 32-bit
# programs; any target whose programs binfmt_misc hands to an emulator):
# then ADDER_TARGET_RUNS_BY_ITSELF is set, and the probes run that way even
# where the toolchain names no emulator. Where the test programs link
# statically too (ADDER_STATIC_TESTS), they run without the toolchain's
# emulator: on the real CPU, so that its own x87 is under test, unless the
# kernel hands them to a binfmt_misc handler, which is then named. The
# emulator is only needed where the target's programs must run: for the
# tests.
set(ADDER_TARGET_RUNS_BY_ITSELF OFF)
if(CMAKE_CROSSCOMPILING AND ADDER_ELF)
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/static-probe)
  file(REMOVE ${probe})
  try_compile(probe_built SOURCE_FROM_CONTENT probe.cpp "int main() { return 0; }" LINK_OPTIONS -static
              NO_CACHE COPY_FILE ${probe})
  set(probe_status 1)
  if(probe_built)
    execute_process(COMMAND ${probe} RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_QUIET
                    TIMEOUT ${ADDER_PROBE_SECONDS})
  endif()
  if(probe_status EQUAL 0)
    set(ADDER_TARGET_RUNS_BY_ITSELF ON)
    include(${CMAKE_CURRENT_LIST_DIR}/binfmt.cmake)
    adder_binfmt_handler(${probe} handler)
    if(handler)
      message(STATUS "The target's static programs run on this machine through the kernel's binfmt_misc "
                     "handler ${handler}")
    else()
      message(STATUS "The target's static programs run on this machine's own CPU")
    endif()
    if(ADDER_STATIC_TESTS)
      set(CMAKE_CROSSCOMPILING_EMULATOR "")
    endif()
  endif()
endif()
if(CMAKE_CROSSCOMPILING)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
    message(STATUS "The target's programs run under ${emulator}")
  elseif(NOT (ADDER_TARGET_RUNS_BY_ITSELF AND ADDER_STATIC_TESTS))
    if(BUILD_TESTING AND ADDER_TARGET_RUNS_BY_ITSELF)
      message(FATAL_ERROR "The tests run the target's programs, and this machine runs only its static ones by "
                          "itself: configure with -DADDER_STATIC_TESTS=ON, install the toolchain's emulator "
                          "(${ADDER_EMULATOR_PACKAGE}), or configure with -DBUILD_TESTING=OFF to build the program "
                          "alone.")
    elseif(BUILD_TESTING)
      message(FATAL_ERROR "The tests run the target's programs, and this machine runs them neither by itself nor "
                          "through an emulator: install the toolchain's emulator (${ADDER_EMULATOR_PACKAGE}), or "
                          "configure with -DBUILD_TESTING=OFF to build the program alone.")
    endif()
    if(NOT ADDER_TARGET_RUNS_BY_ITSELF)
      message(STATUS "The target's programs cannot run on this machine: the program alone is built")
    endif()
  endif()
endif()
