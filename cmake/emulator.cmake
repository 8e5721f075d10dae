# Where the test programs link statically and this machine runs the
# target's static programs by itself (i686 on an x86-64 kernel that runs
# 32-bit programs), they run without the toolchain's emulator: on the real
# CPU, so that its own x87 is under test. One small program, built and run
# once per configure, decides.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR AND ADDER_STATIC_TESTS AND ADDER_ELF)
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/static-probe)
  try_compile(probe_built SOURCE_FROM_CONTENT probe.cpp "int main() { return 0; }" LINK_OPTIONS -static
              NO_CACHE COPY_FILE ${probe})
  set(probe_status 1)
  if(probe_built)
    execute_process(COMMAND ${probe} RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(probe_status EQUAL 0)
    set(CMAKE_CROSSCOMPILING_EMULATOR "")
    message(STATUS "The target's programs run on this machine's own CPU")
  else()
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
    message(STATUS "The target's programs run under ${emulator}")
  endif()
endif()
