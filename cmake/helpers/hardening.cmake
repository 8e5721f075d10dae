# How adder is hardened, decided for each configuration with its own flags
# and linker. A run is almost all start-up, and a static program starts
# about 2.5 times faster than a dynamic one, so adder links statically where
# the static libraries are installed; it is also a position-independent
# executable (static-pie where the C library and linker offer it) with full
# RELRO, code apart from read-only data, a stack that cannot execute, the
# stack protector and fortified library calls.
# Each link flag is tried with the configuration's link flags (GNU ld, gold
# and lld each take another set) and used in that configuration alone. The
# checks compile and link; none runs what it built.
include(CheckPIESupported)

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

# adder_try(NAME CONFIG config CODE text [LINK_OPTIONS ...]) compiles and
# links a program with this build's compiler command and the flags of
# configuration CONFIG. Sets NAME_BUILT and NAME_ERRORS (the compiler's
# output). Never cached: each answer belongs to the compiler and flags of
# this configure, which may differ from the last one's.
function(adder_try name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CONFIG;CODE" "LINK_OPTIONS")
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
  set(source ${CMAKE_BINARY_DIR}/CMakeFiles/adder-${name}.cpp)
  file(WRITE ${source} "${arg_CODE}")
  try_compile(built SOURCES ${source} LINK_OPTIONS ${arg_LINK_OPTIONS} OUTPUT_VARIABLE errors NO_CACHE)
  set(${name}_BUILT ${built} PARENT_SCOPE)
  set(${name}_ERRORS "${errors}" PARENT_SCOPE)
endfunction()

adder_configurations(configurations)

# How adder links (ADDER_STATIC), said in the configure step. Left empty,
# it is static where a static program links in every configuration, since
# the static C and C++ libraries may not be installed. The sanitizers need
# their shared runtimes. A check links a program as adder links, so that a
# missing library is said here, not at adder's link.
set(link_check_code "#include <cstdio>\nint main() { std::puts(\"ran\"); }")
set(adder_static OFF)
if(ADDER_SANITIZE OR ADDER_FUZZ)
  set(linking_said "dynamic: the sanitizers' runtimes are shared")
elseif(ADDER_STATIC STREQUAL "")
  set(adder_static ON)
  foreach(config IN LISTS configurations)
    adder_try(static_check CONFIG "${config}" CODE "${link_check_code}" LINK_OPTIONS -static)
    if(NOT static_check_BUILT)
      set(adder_static OFF)
    endif()
  endforeach()
  if(adder_static)
    set(linking_said "static, as a static program links here (-DADDER_STATIC=OFF links dynamically)")
  else()
    set(linking_said "dynamic, as no static program links with this build's compiler and flags: the static C or C++ "
                     "library is not installed (-DADDER_STATIC=ON makes that an error)")
  endif()
elseif(ADDER_STATIC)
  set(adder_static ON)
  set(linking_said "static (ADDER_STATIC=${ADDER_STATIC})")
else()
  set(linking_said "dynamic (ADDER_STATIC=${ADDER_STATIC})")
endif()
set(adder_static_option "")
if(adder_static)
  set(adder_static_option -static)
endif()
foreach(config IN LISTS configurations)
  if(adder_static AND ADDER_STATIC STREQUAL "")
    break() # a static program has just linked in every configuration
  endif()
  adder_try(link_check CONFIG "${config}" CODE "${link_check_code}" LINK_OPTIONS ${adder_static_option})
  if(NOT link_check_BUILT AND adder_static)
    message(FATAL_ERROR "A program does not link statically, as adder does, with this build's compiler and flags: a "
                        "static adder needs the static C library. Install it, or configure with -DADDER_STATIC=OFF.\n"
                        "${link_check_ERRORS}")
  elseif(NOT link_check_BUILT)
    message(FATAL_ERROR "A program does not link with this build's compiler and flags:\n${link_check_ERRORS}")
  endif()
endforeach()
list(JOIN linking_said "" linking_said)
message(STATUS "Linking: ${linking_said}")

# adder_links(VAR CONFIG OPTION...): whether a program links with these
# options and configuration CONFIG's flags; at once where it linked with all
# of them (all_taken).
function(adder_links var config)
  set(${var} ON PARENT_SCOPE)
  if(NOT all_taken)
    adder_try(links CONFIG "${config}" CODE "int main() { return 0; }" LINK_OPTIONS ${ARGN})
    set(${var} ${links_BUILT} PARENT_SCOPE)
  endif()
endfunction()

# adder_use(CONFIG KIND ITEM): ITEM in configuration CONFIG alone, as a
# compile option of adder and its tests (compile), a link option of adder
# (link), or last on its link line (last).
function(adder_use config kind item)
  adder_in_config("${config}" "${item}" item)
  if(kind STREQUAL "compile")
    target_compile_options(adder_settings INTERFACE ${item})
  elseif(kind STREQUAL "link")
    target_link_options(adder PRIVATE ${item})
  else()
    target_link_libraries(adder PRIVATE ${item})
  endif()
endfunction()

# Position-independent code; a dynamic adder is linked as a PIE by CMake's
# own flags, a static one by -static-pie below.
if(ADDER_ELF)
  set_target_properties(adder adder_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()
if(ADDER_ELF AND NOT adder_static)
  check_pie_supported(LANGUAGES CXX)
endif()
set(adder_linking "") # dynamic, static or static-pie, for the tests
# Each -z option the linker takes (an unknown one is an error for gold and
# lld, a warning for GNU ld, made fatal here). pack-relative-relocs makes
# start-up faster, and is no hardening.
set(z_options relro now noexecstack separate-code pack-relative-relocs)
list(JOIN z_options ",-z," all)
set(every_option LINKER:--gc-sections)
if(ADDER_ELF)
  list(APPEND every_option LINKER:-z,${all},--fatal-warnings)
  if(adder_static)
    list(APPEND every_option -static-pie)
  endif()
endif()
foreach(config IN LISTS configurations)
  set(got)
  set(not_got)
  # Every link option at once (GNU ld takes them all), one by one only where
  # that fails: every configure pays for these links.
  set(all_taken OFF)
  adder_links(all_taken "${config}" ${every_option})
  adder_links(gc_sections "${config}" LINKER:--gc-sections)
  if(gc_sections)
    adder_use("${config}" link LINKER:--gc-sections)
  endif()
  set(linking dynamic)
  if(adder_static)
    set(linking static)
  endif()
  if(ADDER_ELF)
    # The caller's own -fstack-protector*, -D_FORTIFY_SOURCE or
    # -U_FORTIFY_SOURCE wins; the last one given is the one that holds.
    string(TOUPPER "${config}" upper)
    set(caller "${CMAKE_CXX_COMPILER_ARG1} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    string(REGEX MATCHALL "-f(no-)?stack-protector[a-z-]*" protectors "${caller}")
    list(POP_BACK protectors protector)
    if(protector STREQUAL "-fno-stack-protector")
      list(APPEND not_got "stack protector (the caller's -fno-stack-protector)")
    elseif(protector STREQUAL "-fstack-protector-explicit")
      list(APPEND not_got "stack protector but where a function asks for it (the caller's -fstack-protector-explicit)")
    elseif(protector)
      list(APPEND got "stack protector (the caller's ${protector})")
    else()
      adder_use("${config}" compile -fstack-protector-strong)
      list(APPEND got "stack protector")
    endif()
    string(REGEX MATCHALL "-[DU] *_FORTIFY_SOURCE(=[0-9]*)?" fortifies "${caller}")
    list(POP_BACK fortifies fortify)
    string(REPLACE " " "" fortify "${fortify}")
    adder_try(fortify CONFIG "${config}" CODE "#include <cstdio>
#if !defined(__OPTIMIZE__)
#error fortify: not optimised
#elif defined(_FORTIFY_SOURCE)
#error fortify: set by the compiler
#endif
int main() {}")
    if(fortify MATCHES "^-U|=0$")
      list(APPEND not_got "fortified calls (the caller's ${fortify})")
    elseif(fortify_ERRORS MATCHES "fortify: not optimised")
      list(APPEND not_got "fortified calls (not an optimised configuration)")
    elseif(fortify)
      list(APPEND got "fortified calls (the caller's ${fortify})")
    elseif(fortify_ERRORS MATCHES "fortify: set by the compiler")
      list(APPEND got "fortified calls (the compiler's own)")
    elseif(fortify_BUILT)
      adder_use("${config}" compile -D_FORTIFY_SOURCE=2)
      list(APPEND got "fortified calls")
    else()
      list(APPEND not_got "fortified calls (the check of them did not compile)")
    endif()

    # Debian's C library has static-pie on amd64, arm64 and i386, but not on
    # armhf, armel, riscv64, s390x or ppc64el, and gold makes none: there
    # adder is static at a fixed address.
    if(adder_static)
      adder_links(static_pie "${config}" -static-pie)
      if(static_pie)
        adder_use("${config}" last -static-pie)
        set(linking static-pie)
      else()
        adder_use("${config}" link -static)
        list(APPEND not_got "position independence (no static-pie with this C library or linker)")
      endif()
    endif()
    if(NOT linking STREQUAL "static")
      list(APPEND got "position-independent (${linking})")
    endif()

    foreach(option IN LISTS z_options)
      adder_links(taken "${config}" LINKER:-z,${option},--fatal-warnings)
      if(taken)
        adder_use("${config}" link LINKER:-z,${option})
      endif()
      if(taken AND NOT option STREQUAL "pack-relative-relocs")
        list(APPEND got "-z ${option}")
      elseif(NOT option STREQUAL "pack-relative-relocs")
        list(APPEND not_got "-z ${option} (this linker does not take it)")
      endif()
    endforeach()
  else()
    if(adder_static)
      adder_use("${config}" link -static)
    endif()
    list(APPEND got "none, since the executable format is not ELF")
  endif()
  adder_in_config("${config}" ${linking} linking)
  string(APPEND adder_linking "${linking}")
  set(which "")
  if(adder_multi_config)
    set(which " (${config})")
  endif()
  list(JOIN got ", " got)
  list(JOIN not_got ", " not_got)
  message(STATUS "Hardening${which}: ${got}")
  if(not_got)
    message(STATUS "Hardening left out${which}: ${not_got}")
  endif()
endforeach()
