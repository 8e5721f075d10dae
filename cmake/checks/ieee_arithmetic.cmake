# The sums depend on IEEE arithmetic as written: signed zeros, infinities,
# every operation rounded to nearest, nothing reassociated or replaced by a
# reciprocal, no subnormal flushed to zero. Flags that give any of that up
# (-ffast-math, -Ofast, -ffinite-math-only, -fno-signed-zeros,
# -fassociative-math, -freciprocal-math, -funsafe-math-optimizations, clang's
# -ffp-model=fast and =aggressive) build an adder that prints wrong sums, so
# the configure step refuses them. Two checks, each on what the compiler
# does with each configuration's own compile and link flags: the macros it
# predefines for such flags, and a run of a program that tries each property
# in adder's floating-point environment, for the flags that define no macro
# (clang's -fno-signed-zeros, say) and for link-time optimisation. When a
# configuration fails, the check runs again without each of its flag
# variables in turn, to name the one that holds the flag.
include(${CMAKE_CURRENT_LIST_DIR}/probe.cmake)

# adder_ieee_problems(PREFIX): PREFIX_problems lists what the probe's
# compile or run says is wrong.
macro(adder_ieee_problems prefix)
  set(${prefix}_problems)
  string(REGEX MATCHALL "refused flag: [^\"\n]*" lines "${${prefix}_ERRORS}")
  list(REMOVE_DUPLICATES lines)
  foreach(line IN LISTS lines)
    string(REPLACE "refused flag: " "the compiler says it was given " line "${line}")
    list(APPEND ${prefix}_problems "${line}")
  endforeach()
  string(REGEX MATCHALL "wrong: [^\n]*" lines "${${prefix}_OUTPUT}")
  foreach(line IN LISTS lines)
    string(REPLACE "wrong: " "" line "${line}")
    list(APPEND ${prefix}_problems "${line}")
  endforeach()
endmacro()

set(source ${CMAKE_CURRENT_LIST_DIR}/ieee_arithmetic_probe.cpp)
set(from_environment CMAKE_CXX_FLAGS "CXXFLAGS" CMAKE_EXE_LINKER_FLAGS "LDFLAGS")
adder_configurations(configurations)
set(refusals)
set(ran ON)
foreach(config IN LISTS configurations)
  adder_probe(ieee SOURCE ${source} CONFIG "${config}")
  adder_ieee_problems(ieee)
  if(NOT ieee_BUILT AND NOT ieee_problems)
    message(FATAL_ERROR "The arithmetic check does not compile with this build's compiler and flags:\n"
                        "${ieee_ERRORS}")
  endif()
  if(NOT ieee_RAN)
    set(ran OFF)
  endif()
  if(NOT ieee_problems)
    continue()
  endif()
  # Which variable holds the flag: the one without which the check passes.
  adder_flag_variables("${config}" variables)
  set(holders)
  set(given)
  foreach(variable IN LISTS variables)
    if("${${variable}}" STREQUAL "")
      continue()
    endif()
    list(APPEND given ${variable})
    adder_probe(without SOURCE ${source} CONFIG "${config}" WITHOUT ${variable})
    adder_ieee_problems(without)
    if(without_BUILT AND NOT without_problems)
      list(APPEND holders ${variable})
    endif()
  endforeach()
  if(NOT holders)
    set(holders ${given})
    set(together " together")
  else()
    set(together "")
  endif()
  set(named)
  foreach(variable IN LISTS holders)
    list(FIND from_environment ${variable} index)
    if(index GREATER -1)
      math(EXPR index "${index} + 1")
      list(GET from_environment ${index} environment)
      list(APPEND named "${variable} (\"${${variable}}\", taken from ${environment} on the first configure)")
    else()
      list(APPEND named "${variable} (\"${${variable}}\")")
    endif()
  endforeach()
  list(JOIN named " and " named)
  list(JOIN ieee_problems "\n    " ieee_problems)
  set(which "")
  if(config)
    set(which " of the ${config} configuration")
  endif()
  list(APPEND refusals "the flags${which} in ${named}${together}:\n    ${ieee_problems}")
endforeach()

if(refusals)
  list(JOIN refusals "\n  " refusals)
  message(FATAL_ERROR "adder needs IEEE arithmetic as written, and this build's flags change it:\n  ${refusals}\n"
                      "The sums depend on signed zeros, infinities and rounding to nearest in every operation, "
                      "so an adder built this way would print wrong results. Remove the flag from the variable "
                      "named (from CXXFLAGS or LDFLAGS too, where it came from them) and configure a new build "
                      "folder.")
endif()
if(ran)
  message(STATUS "IEEE arithmetic as written: checked by the compiler's macros and a run of the target's program")
else()
  message(STATUS "IEEE arithmetic as written: checked by the compiler's macros only, "
                 "since no program of the target can run here")
endif()
