# How adder is linked and hardened: decided here, once for the whole build,
# with the builder's compiler and flags, and said by the configure step
# (Linking: ..., Hardening: ...). A run of adder is almost all start-up, and
# a static program starts about 2.5 times faster than a dynamic one, so
# adder links statically where the static C and C++ libraries are
# installed. It is position-independent (static-pie where the C library and
# the linker make one: Debian's C library on amd64, arm64 and i386, not gold;
# else static at a fixed address), with full RELRO, code apart from
# read-only data, a stack that cannot execute, the stack protector and
# fortified library calls, each unless the builder's flags choose otherwise
# or the linker does not take it. A link option is used where a program
# links with it in every configuration (adder_check), since one may name
# another linker; nothing is run.
include(CheckPIESupported)
set(hello "#include <cstdio>\nint main() { std::puts(\"hello\"); }")

# Static or dynamic (adder_static), and how (adder_linking: static-pie,
# static or dynamic, which the packages and the tests read).
set(adder_static OFF)
if(ADDER_SANITIZE OR ADDER_FUZZ)
  set(why "as the sanitizers' runtimes are shared")
elseif(ADDER_STATIC OR ADDER_STATIC STREQUAL "")
  adder_check(adder_static "${hello}" LINK_OPTIONS -static)
  if(adder_static AND ADDER_STATIC)
    set(why "as ADDER_STATIC=${ADDER_STATIC}")
  elseif(adder_static)
    set(why "as a static program links here (-DADDER_STATIC=OFF links dynamically)")
  elseif(ADDER_STATIC)
    message(FATAL_ERROR "A program does not link statically, as adder does, with this build's compiler and flags: a "
                        "static adder needs the static C library. Install it, or configure with -DADDER_STATIC=OFF.\n"
                        "${adder_static_ERRORS}")
  else()
    set(why "as no static program links with this build's compiler and flags: the static C or C++ library is "
            "not installed (-DADDER_STATIC=ON makes that an error)")
  endif()
else()
  set(why "as ADDER_STATIC=${ADDER_STATIC}")
endif()
set(adder_linking dynamic)
set(link_kind "")
if(adder_static)
  set(adder_linking static)
  set(link_kind -static)
  if(ADDER_ELF)
    adder_check(static_pie "${hello}" LINK_OPTIONS -static-pie)
    if(static_pie)
      set(adder_linking static-pie)
      set(link_kind -static-pie)
    endif()
  endif()
endif()
list(JOIN why "" why)
message(STATUS "Linking: ${adder_linking}, ${why}")
if(adder_linking STREQUAL "static-pie")
  target_link_libraries(adder PRIVATE -static-pie) # last, after any -pie of the compiler's
elseif(adder_static)
  target_link_options(adder PRIVATE -static)
elseif(ADDER_ELF)
  check_pie_supported(LANGUAGES CXX) # CMake then links it as a PIE
endif()

# The link options that the linker takes: all at once where it takes them
# all (GNU ld does), else one by one. An unknown -z option is an error for
# gold and lld, a warning for GNU ld, made an error here. -z
# pack-relative-relocs makes start-up faster, and is no hardening.
set(link_options LINKER:--gc-sections)
set(adder_z_options) # taken, for the tests
if(ADDER_ELF)
  foreach(option relro now noexecstack separate-code pack-relative-relocs)
    list(APPEND link_options LINKER:-z,${option})
  endforeach()
endif()
adder_check(all_taken "${hello}" LINK_OPTIONS ${link_kind} ${link_options} LINKER:--fatal-warnings)
set(got)
set(not_got)
foreach(option IN LISTS link_options)
  set(taken ${all_taken})
  if(NOT all_taken)
    adder_check(taken "${hello}" LINK_OPTIONS ${link_kind} ${option} LINKER:--fatal-warnings)
  endif()
  string(REGEX REPLACE "^LINKER:-z," "" z_option "${option}")
  if(taken)
    target_link_options(adder PRIVATE ${option})
  endif()
  if(option STREQUAL z_option OR z_option STREQUAL "pack-relative-relocs")
    continue()
  elseif(taken)
    list(APPEND adder_z_options ${z_option})
    list(APPEND got "-z ${z_option}")
  else()
    list(APPEND not_got "-z ${z_option} (this linker does not take it)")
  endif()
endforeach()

# What is compiled in: position-independent code, the stack protector and
# fortified calls. The builder's own -fstack-protector*, -D_FORTIFY_SOURCE
# or -U_FORTIFY_SOURCE, in the compiler's own arguments, the common flags or
# any configuration's, wins; the last one given is the one that holds.
if(ADDER_ELF)
  set_target_properties(adder adder_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(adder_linking STREQUAL "static")
    list(PREPEND not_got "position independence (no static-pie with this C library or linker)")
  else()
    list(PREPEND got "position-independent (${adder_linking})")
  endif()
  set(builder "${CMAKE_CXX_COMPILER_ARG1} ${CMAKE_CXX_FLAGS}")
  set(configurations ${CMAKE_BUILD_TYPE})
  if(adder_multi_config)
    set(configurations ${CMAKE_CONFIGURATION_TYPES})
  endif()
  foreach(config IN LISTS configurations)
    string(TOUPPER "${config}" upper)
    string(APPEND builder " ${CMAKE_CXX_FLAGS_${upper}}")
  endforeach()
  string(REGEX MATCHALL "-[DU] *_FORTIFY_SOURCE(=[0-9]*)?" fortifies "${builder}")
  list(POP_BACK fortifies fortify)
  string(REPLACE " " "" fortify "${fortify}")
  if(fortify MATCHES "^-U|=0$")
    list(PREPEND not_got "fortified calls (the caller's ${fortify})")
  elseif(fortify)
    list(PREPEND got "fortified calls (the caller's ${fortify})")
  else()
    # fortify.h sets them where the compiler optimises, as they need, and
    # has not set them itself.
    target_compile_options(adder_settings INTERFACE -include ${CMAKE_CURRENT_LIST_DIR}/fortify.h)
    list(PREPEND got "fortified calls where the compiler optimises")
  endif()
  string(REGEX MATCHALL "-f(no-)?stack-protector[a-z-]*" protectors "${builder}")
  list(POP_BACK protectors protector)
  if(protector STREQUAL "-fno-stack-protector")
    list(PREPEND not_got "stack protector (the caller's -fno-stack-protector)")
  elseif(protector STREQUAL "-fstack-protector-explicit")
    list(PREPEND not_got "stack protector but where a function asks for it (the caller's -fstack-protector-explicit)")
  elseif(protector)
    list(PREPEND got "stack protector (the caller's ${protector})")
  else()
    target_compile_options(adder_settings INTERFACE -fstack-protector-strong)
    list(PREPEND got "stack protector")
  endif()
else()
  set(got "none, since the executable format is not ELF")
endif()
list(JOIN got ", " got)
list(JOIN not_got ", " not_got)
message(STATUS "Hardening: ${got}")
if(not_got)
  message(STATUS "Hardening left out: ${not_got}")
endif()
