# adder_check(VAR CODE [COMPILE_OPTIONS ...] [LINK_OPTIONS ...] [LINK_LIBRARIES ...])
# VAR is whether a program of CODE compiles and links, with the options
# given, with this build's compiler and flags in every configuration that the
# build makes, each with its own compile and link flags (one may name another
# linker). VAR_ERRORS holds the compiler's output where it did not. Every
# configure step checks anew and runs nothing: each answer belongs to this
# configure's compiler and flags, which may differ from the last one's. It
# is the project's one compile check; CMake's own modules
# (check_pie_supported, GoogleTest's) make theirs.
function(adder_check var code)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "COMPILE_OPTIONS;LINK_OPTIONS;LINK_LIBRARIES")
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)
    set(configurations ${CMAKE_CONFIGURATION_TYPES})
  elseif(CMAKE_BUILD_TYPE)
    set(configurations ${CMAKE_BUILD_TYPE})
  else()
    set(configurations -) # a build of no type: the common flags alone
  endif()
  set(compile_flags)
  set(link_flags)
  foreach(config IN LISTS configurations)
    string(TOUPPER "${config}" upper)
    list(APPEND compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    list(APPEND link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${upper}}")
  endforeach()
  # try_compile's own project builds one configuration, Debug here, with no
  # flags of its own: each configuration's flags go with the common ones.
  set(CMAKE_TRY_COMPILE_CONFIGURATION Debug)
  set(CMAKE_CXX_FLAGS_DEBUG "")
  set(CMAKE_EXE_LINKER_FLAGS_DEBUG "")
  foreach(compile link IN ZIP_LISTS compile_flags link_flags)
    set(CMAKE_CXX_FLAGS "${compile}")
    set(CMAKE_EXE_LINKER_FLAGS "${link}")
    try_compile(built SOURCE_FROM_CONTENT check.cpp "${code}" COMPILE_DEFINITIONS ${arg_COMPILE_OPTIONS}
                LINK_OPTIONS ${arg_LINK_OPTIONS} LINK_LIBRARIES ${arg_LINK_LIBRARIES} OUTPUT_VARIABLE errors NO_CACHE)
    if(NOT built)
      break()
    endif()
  endforeach()
  set(${var} ${built} PARENT_SCOPE)
  set(${var}_ERRORS "${errors}" PARENT_SCOPE)
endfunction()
