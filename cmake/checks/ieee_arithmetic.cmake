# The sums depend on IEEE arithmetic as written: signed zeros, infinities,
# every operation rounded to nearest, nothing reassociated or replaced by a
# reciprocal, no subnormal flushed to zero. Flags that give any of that up
# (-ffast-math, -Ofast, -ffinite-math-only, -fno-signed-zeros,
# -fassociative-math, -freciprocal-math, -funsafe-math-optimizations, clang's
# -ffp-model=fast) build an adder that prints wrong sums, so the configure
# step refuses them. Two checks, each on what the compiler does with this
# build's own flags: the macros it predefines for such flags, and a run of a
# program that tries each property in adder's floating-point environment,
# for the flags that define no macro (clang's -fno-signed-zeros, say).
include(${CMAKE_CURRENT_LIST_DIR}/probe.cmake)
adder_probe(ieee_arithmetic SOURCE ${CMAKE_CURRENT_LIST_DIR}/ieee_arithmetic_probe.cpp)
set(wrong)
string(REGEX MATCHALL "refused flag: [^\"\n]*" refused "${ieee_arithmetic_ERRORS}")
list(REMOVE_DUPLICATES refused)
foreach(line IN LISTS refused)
  string(REPLACE "refused flag: " "" line "${line}")
  list(APPEND wrong "the compiler says it was given ${line}")
endforeach()
string(REGEX MATCHALL "wrong: [^\n]*" failed "${ieee_arithmetic_OUTPUT}")
foreach(line IN LISTS failed)
  string(REPLACE "wrong: " "" line "${line}")
  list(APPEND wrong "${line}")
endforeach()
if(wrong)
  list(JOIN wrong "\n  " wrong)
  message(FATAL_ERROR "adder needs IEEE arithmetic as written, and this build's flags change it:\n  ${wrong}\n"
                      "The sums depend on signed zeros, infinities and rounding to nearest in every operation, "
                      "so an adder built this way would print wrong results. Remove the flag from CMAKE_CXX_FLAGS or "
                      "the build type's flags, or from CXXFLAGS and configure a new build folder.")
endif()
if(NOT ieee_arithmetic_BUILT)
  message(FATAL_ERROR "The arithmetic check does not compile with this build's compiler and flags:\n"
                      "${ieee_arithmetic_ERRORS}")
endif()
if(ieee_arithmetic_RAN)
  message(STATUS "IEEE arithmetic as written: checked by the compiler's macros and a run of the target's program")
else()
  message(STATUS "IEEE arithmetic as written: checked by the compiler's macros only, "
                 "since no program of the target can run here")
endif()
