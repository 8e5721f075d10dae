# Small programs of the target, built at configure time with the compiler and
# the flags of one configuration of this build, and run where emulator.cmake
# found that the target's programs run. Never cached: each answer belongs to
# the compiler and flags of this configure, which may differ from the last
# one's.
include_guard(GLOBAL)

# adder_configurations(VAR): the configurations that this build can make:
# every one of a multi-config generator's, the builder's own included, or the
# one build type (which may be empty).
function(adder_configurations var)
  if(adder_multi_config AND NOT CMAKE_CONFIGURATION_TYPES)
    message(FATAL_ERROR "This generator builds the configurations that CMAKE_CONFIGURATION_TYPES lists, and it lists "
                        "none: give one at least (Release, say).")
  elseif(adder_multi_config)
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

# adder_in_config(CONFIG ITEM VAR): VAR is ITEM where configuration CONFIG is
# built: as it stands in a single-config build, as a generator expression in
# a multi-config one.
function(adder_in_config config item var)
  if(adder_multi_config)
    set(${var} "$<$<CONFIG:${config}>:${item}>" PARENT_SCOPE)
  else()
    set(${var} "${item}" PARENT_SCOPE)
  endif()
endfunction()

# adder_try(NAME CONFIG config SOURCES file... | CODE text [COMPILE_OPTIONS ...]
#           [LINK_OPTIONS ...] [WITHOUT variable...] [RUN])
# builds a program with this build's compiler command and the flags of
# configuration CONFIG, less those of the variables after WITHOUT; with RUN,
# runs it where the target's programs run here, and stops the configure step
# if it crashes or hangs (past ADDER_PROBE_SECONDS). Sets NAME_BUILT,
# NAME_ERRORS (the compiler's output), NAME_OUTPUT (what it printed; its last
# line is "done") and NAME_PROGRAM.
function(adder_try name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RUN" "CONFIG;CODE" "SOURCES;COMPILE_OPTIONS;LINK_OPTIONS;WITHOUT")
  foreach(variable IN LISTS arg_WITHOUT)
    set(${variable} "")
  endforeach()
  # try_compile's own project knows no configuration of the builder's own
  # (Profile, say): it builds Debug, with no flags of its own, and the
  # configuration's flags go with the common ones.
  string(TOUPPER "${arg_CONFIG}" upper)
  if(arg_CONFIG)
    string(APPEND CMAKE_CXX_FLAGS " ${CMAKE_CXX_FLAGS_${upper}}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${CMAKE_EXE_LINKER_FLAGS_${upper}}")
  endif()
  set(CMAKE_TRY_COMPILE_CONFIGURATION Debug)
  set(CMAKE_CXX_FLAGS_DEBUG "")
  set(program ${CMAKE_BINARY_DIR}/CMakeFiles/adder-${name}${CMAKE_EXECUTABLE_SUFFIX})
  if(DEFINED arg_CODE)
    set(arg_SOURCES ${CMAKE_BINARY_DIR}/CMakeFiles/adder-${name}.cpp)
    file(WRITE ${arg_SOURCES} "${arg_CODE}")
  endif()
  file(REMOVE ${program})
  try_compile(built SOURCES ${arg_SOURCES} COMPILE_DEFINITIONS ${arg_COMPILE_OPTIONS}
              CMAKE_FLAGS -DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/src LINK_OPTIONS ${arg_LINK_OPTIONS}
              OUTPUT_VARIABLE errors NO_CACHE COPY_FILE ${program})
  set(output "")
  if(built AND arg_RUN AND NOT ADDER_TARGET_RUNS STREQUAL "none")
    execute_process(COMMAND ${ADDER_TARGET_RUNNER} ${program} OUTPUT_VARIABLE output ERROR_VARIABLE run_errors
                    RESULT_VARIABLE status TIMEOUT ${ADDER_PROBE_SECONDS})
    if(NOT output MATCHES "(^|\n)done\n$")
      string(JOIN " " command ${ADDER_TARGET_RUNNER} ${program})
      message(FATAL_ERROR "The configure check ${name} built a program of the target, which crashed or hung "
                          "(${command}): ${status}, output:\n${output}${run_errors}\n"
                          "Programs of the target run here (${ADDER_TARGET_RUNS}), and the check's answer decides "
                          "how adder is built, so the configure step cannot go on without it.")
    endif()
  endif()
  set(${name}_BUILT ${built} PARENT_SCOPE)
  set(${name}_ERRORS "${errors}" PARENT_SCOPE)
  set(${name}_OUTPUT "${output}" PARENT_SCOPE)
  set(${name}_PROGRAM ${program} PARENT_SCOPE)
endfunction()
