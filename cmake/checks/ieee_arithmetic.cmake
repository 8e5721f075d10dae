# The sums depend on IEEE arithmetic as written: signed zeros, infinities,
# every operation rounded to nearest, nothing reassociated or replaced by a
# reciprocal, no subnormal flushed to zero. Flags that give any of that up
# (-ffast-math, -Ofast, -ffinite-math-only, -fno-signed-zeros,
# -fassociative-math, -freciprocal-math, -funsafe-math-optimizations, clang's
# -ffp-model=fast and =aggressive) build an adder that prints wrong sums, so
# the configure step refuses them. The probe is built with each
# configuration's compile and link flags: its compile stops on the macros
# that the compiler predefines for such flags, and its run, where the
# target's programs run here, tries each property in adder's floating-point
# environment, for the flags that define no macro (clang's -fno-signed-zeros,
# say) and for link-time optimisation.
include(${CMAKE_CURRENT_LIST_DIR}/probe.cmake)

# adder_ieee(PREFIX CONFIG [VARIABLE...]): the probe, built with the flags of
# configuration CONFIG less those of the VARIABLEs. PREFIX_problems lists what
# its compile or its run says is wrong; PREFIX_passes is set where it built
# and nothing is; PREFIX_errors is the compiler's output.
function(adder_ieee prefix config)
  adder_try(ieee CONFIG "${config}" WITHOUT ${ARGN} RUN
            SOURCES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ieee_arithmetic_probe.cpp
                    ${PROJECT_SOURCE_DIR}/src/floating_point_environment.cpp
            COMPILE_OPTIONS -ffp-contract=off LINK_OPTIONS ${adder_static_option})
  string(REGEX MATCHALL "refused flag: [^\"\n]*" refused "${ieee_ERRORS}")
  list(REMOVE_DUPLICATES refused)
  list(TRANSFORM refused REPLACE "^refused flag: " "the compiler says it was given ")
  string(REGEX MATCHALL "wrong: [^\n]*" wrong "${ieee_OUTPUT}")
  list(TRANSFORM wrong REPLACE "^wrong: " "")
  set(${prefix}_problems ${refused} ${wrong} PARENT_SCOPE)
  set(${prefix}_passes OFF PARENT_SCOPE)
  if(ieee_BUILT AND NOT refused AND NOT wrong)
    set(${prefix}_passes ON PARENT_SCOPE)
  endif()
  set(${prefix}_errors "${ieee_ERRORS}" PARENT_SCOPE)
endfunction()

# adder_places(VAR SEPARATOR VARIABLE...): VAR names each VARIABLE with its
# value, and CXXFLAGS or LDFLAGS where the value is the one that they, set in
# the environment, give it (with the toolchain's own flags; CMake reads them
# on a folder's first configure).
function(adder_places var separator)
  set(places)
  foreach(variable IN LISTS ARGN)
    set(place "${variable} (\"${${variable}}\"")
    set(environment "")
    if(variable STREQUAL "CMAKE_CXX_FLAGS")
      set(environment CXXFLAGS)
    elseif(variable STREQUAL "CMAKE_EXE_LINKER_FLAGS")
      set(environment LDFLAGS)
    endif()
    string(STRIP "${${variable}_INIT}" made)
    if(environment AND NOT "$ENV{${environment}}" STREQUAL "" AND "${${variable}}" STREQUAL "${made}")
      string(APPEND place ", from ${environment} in the environment")
    endif()
    list(APPEND places "${place})")
  endforeach()
  list(JOIN places "${separator}" places)
  set(${var} "${places}" PARENT_SCOPE)
endfunction()

# The compiler command: the compiler, with the arguments that CXX or
# CMAKE_CXX_COMPILER gave with it.
string(STRIP "${CMAKE_CXX_COMPILER_ARG1}" arguments)
string(STRIP "${CMAKE_CXX_COMPILER} ${arguments}" compiler_command)
set(compiler_place "the compiler command (\"${compiler_command}\")")
if(NOT "$ENV{CXX}" STREQUAL "" AND CMAKE_CXX_COMPILER_ARG1)
  set(compiler_place "the compiler command (\"${compiler_command}\", from CXX in the environment)")
endif()

adder_configurations(configurations)
set(refusals)
foreach(config IN LISTS configurations)
  adder_ieee(all "${config}")
  if(all_passes)
    continue()
  elseif(NOT all_problems)
    message(FATAL_ERROR "The arithmetic check does not compile with this build's compiler and flags:\n${all_errors}")
  endif()
  # Where the flag is: in the compiler command, if the check fails without
  # any flag variable; else in each variable with which alone it fails; else
  # in each without which it passes (one that cannot build alone, such as
  # -stdlib=libc++ without its link flag); else in all of them together.
  adder_flag_variables("${config}" variables)
  set(given)
  foreach(variable IN LISTS variables)
    if(NOT "${${variable}}" STREQUAL "")
      list(APPEND given ${variable})
    endif()
  endforeach()
  adder_ieee(bare "${config}" ${variables})
  set(holders)
  if(NOT bare_problems)
    foreach(variable IN LISTS given)
      set(others ${variables})
      list(REMOVE_ITEM others ${variable})
      adder_ieee(alone "${config}" ${others})
      if(alone_problems)
        list(APPEND holders ${variable})
      endif()
    endforeach()
  endif()
  if(NOT bare_problems AND NOT holders)
    foreach(variable IN LISTS given)
      adder_ieee(without "${config}" ${variable})
      if(without_passes)
        list(APPEND holders ${variable})
      endif()
    endforeach()
  endif()
  if(bare_problems)
    set(places "${compiler_place}")
  elseif(holders)
    adder_places(places " and " ${holders})
  else()
    adder_places(places ", " ${given})
    set(places "${compiler_place}, ${places} together (each variable was tried alone and left out)")
  endif()
  set(which "")
  if(config)
    set(which " of the ${config} configuration")
  endif()
  list(JOIN all_problems "\n    " problems)
  list(APPEND refusals "the flags${which} in ${places}:\n    ${problems}")
endforeach()

if(refusals)
  list(JOIN refusals "\n  " refusals)
  message(FATAL_ERROR "adder needs IEEE arithmetic as written, and this build's flags change it:\n  ${refusals}\n"
                      "The sums depend on signed zeros, infinities and rounding to nearest in every operation, "
                      "so an adder built this way would print wrong sums. Remove the flag from where it is named "
                      "and configure a new build folder.")
endif()
if(ADDER_TARGET_RUNS STREQUAL "none")
  message(STATUS "IEEE arithmetic as written: checked by the compiler's macros only, "
                 "since no program of the target can run here")
else()
  message(STATUS "IEEE arithmetic as written: checked by the compiler's macros and a run of the target's program")
endif()
