# adder_probe(NAME SOURCE file [DEFINITIONS flag...]): builds a small program
# of the target, from `file` and src/floating_point_environment.cpp, with
# this build's compiler, flags and build type (and adder's own
# -ffp-contract=off), then runs it where a program of the target can run
# here: natively, through the emulator, or by itself where emulator.cmake
# found that it does (ADDER_TARGET_RUNS_BY_ITSELF). Never cached: the answer
# belongs to the compiler and flags of this configure, which may differ from
# the last one's. Sets, in the caller's scope:
#   NAME_BUILT    whether it compiled and linked
#   NAME_ERRORS   the compiler's output, when it did not
#   NAME_RAN      whether it ran to its end (its last line is "done")
#   NAME_OUTPUT   what it printed
include_guard(GLOBAL)
function(adder_probe name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE" "DEFINITIONS")
  set(program ${CMAKE_BINARY_DIR}/CMakeFiles/${name}${CMAKE_EXECUTABLE_SUFFIX})
  file(REMOVE ${program})
  set(CMAKE_TRY_COMPILE_CONFIGURATION ${CMAKE_BUILD_TYPE})
  set(link_options)
  if(ADDER_STATIC_TESTS)
    set(link_options LINK_OPTIONS -static)
  endif()
  try_compile(built SOURCES ${arg_SOURCE} ${PROJECT_SOURCE_DIR}/src/floating_point_environment.cpp
              COMPILE_DEFINITIONS -ffp-contract=off ${arg_DEFINITIONS}
              CMAKE_FLAGS -DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/src ${link_options}
              OUTPUT_VARIABLE errors NO_CACHE COPY_FILE ${program})
  set(ran OFF)
  set(output "")
  if(built AND (NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR OR ADDER_TARGET_RUNS_BY_ITSELF))
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${program} OUTPUT_VARIABLE output
                    ERROR_VARIABLE run_errors RESULT_VARIABLE status)
    if(output MATCHES "(^|\n)done\n$")
      set(ran ON)
    else()
      list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " runner)
      message(WARNING "The configure check ${name} built a program of the target, which did not run to its end "
                      "(${runner} ${program}): status ${status}, output:\n${output}${run_errors}")
    endif()
  endif()
  set(${name}_BUILT ${built} PARENT_SCOPE)
  set(${name}_ERRORS "${errors}" PARENT_SCOPE)
  set(${name}_RAN ${ran} PARENT_SCOPE)
  set(${name}_OUTPUT "${output}" PARENT_SCOPE)
endfunction()
