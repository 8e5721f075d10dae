# adder_probe(NAME SOURCE file CONFIG config [DEFINITIONS flag...]
#             [WITHOUT variable...]): builds a small program of the target,
# from `file` and src/floating_point_environment.cpp, with this build's
# compiler and the compile and link flags of configuration `config`
# (CMAKE_CXX_FLAGS and CMAKE_CXX_FLAGS_<CONFIG>, CMAKE_EXE_LINKER_FLAGS and
# CMAKE_EXE_LINKER_FLAGS_<CONFIG>, and adder's own -ffp-contract=off), less
# the variables named after WITHOUT; then runs it where a program of the
# target can run here: natively, through the emulator, or by itself where
# emulator.cmake found that the target's static programs do. Never cached:
# the answer belongs to the compiler and flags of this configure, which may
# differ from the last one's. A program that builds and should run, but
# crashes or hangs (runs past ADDER_PROBE_SECONDS), stops the configure
# step: that is no target which cannot run, and no answer can be trusted.
# Sets, in the caller's scope:
#   NAME_BUILT    whether it compiled and linked
#   NAME_ERRORS   the compiler's output, when it did not
#   NAME_RAN      whether it ran to its end (its last line is "done")
#   NAME_OUTPUT   what it printed
include_guard(GLOBAL)

# adder_configurations(VAR): the configurations that this build can make:
# every one of a multi-config generator's, or the one build type (which may
# be empty).
function(adder_configurations var)
  if(CMAKE_CONFIGURATION_TYPES)
    set(${var} ${CMAKE_CONFIGURATION_TYPES} PARENT_SCOPE)
  else()
    set(${var} "${CMAKE_BUILD_TYPE}" PARENT_SCOPE)
  endif()
endfunction()

# adder_flag_variables(CONFIG VAR): the variables that hold the compile and
# link flags of configuration CONFIG.
function(adder_flag_variables config var)
  string(TOUPPER "${config}" upper)
  set(variables CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS)
  if(config)
    set(variables CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_${upper} CMAKE_EXE_LINKER_FLAGS CMAKE_EXE_LINKER_FLAGS_${upper})
  endif()
  set(${var} ${variables} PARENT_SCOPE)
endfunction()

function(adder_probe name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;CONFIG" "DEFINITIONS;WITHOUT")
  string(TOUPPER "${arg_CONFIG}" upper)
  # try_compile takes CMAKE_CXX_FLAGS, the configuration's CMAKE_CXX_FLAGS_<CONFIG>
  # and CMAKE_EXE_LINKER_FLAGS from the caller's variables, but not the
  # configuration's link flags, which are given as link options.
  set(CMAKE_TRY_COMPILE_CONFIGURATION "${arg_CONFIG}")
  foreach(variable IN LISTS arg_WITHOUT)
    set(${variable} "")
  endforeach()
  set(link_options)
  if(arg_CONFIG)
    separate_arguments(link_options NATIVE_COMMAND "${CMAKE_EXE_LINKER_FLAGS_${upper}}")
  endif()
  set(runner)
  set(runs ON)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
    if(ADDER_STATIC_TESTS)
      list(APPEND link_options -static)
    endif()
  elseif(CMAKE_CROSSCOMPILING AND ADDER_TARGET_RUNS_BY_ITSELF)
    list(APPEND link_options -static)
  elseif(CMAKE_CROSSCOMPILING)
    set(runs OFF)
  endif()

  string(MAKE_C_IDENTIFIER "${name}-${arg_CONFIG}" file_name)
  set(program ${CMAKE_BINARY_DIR}/CMakeFiles/${file_name}${CMAKE_EXECUTABLE_SUFFIX})
  file(REMOVE ${program})
  try_compile(built SOURCES ${arg_SOURCE} ${PROJECT_SOURCE_DIR}/src/floating_point_environment.cpp
              COMPILE_DEFINITIONS -ffp-contract=off ${arg_DEFINITIONS}
              CMAKE_FLAGS -DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/src
              LINK_OPTIONS ${link_options}
              OUTPUT_VARIABLE errors NO_CACHE COPY_FILE ${program})
  set(ran OFF)
  set(output "")
  if(built AND runs)
    execute_process(COMMAND ${runner} ${program} OUTPUT_VARIABLE output ERROR_VARIABLE run_errors
                    RESULT_VARIABLE status TIMEOUT ${ADDER_PROBE_SECONDS})
    if(NOT output MATCHES "(^|\n)done\n$")
      list(JOIN runner " " runner)
      message(FATAL_ERROR "The configure check ${name} built a program of the target, which crashed or hung "
                          "(${runner} ${program}): ${status}, output:\n${output}${run_errors}\n"
                          "Its answer decides how adder is built, so the configure step cannot go on without it.")
    endif()
    set(ran ON)
  endif()
  set(${name}_BUILT ${built} PARENT_SCOPE)
  set(${name}_ERRORS "${errors}" PARENT_SCOPE)
  set(${name}_RAN ${ran} PARENT_SCOPE)
  set(${name}_OUTPUT "${output}" PARENT_SCOPE)
endfunction()
