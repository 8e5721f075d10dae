# How adder is compiled and linked. A run is almost all start-up, and a
# static program starts about 2.5 times faster than a dynamic one, so the
# release is static; it is also a position-independent executable
# (static-pie where the C library and linker offer it) with full RELRO, code
# apart from read-only data, a stack that cannot execute, the stack
# protector and fortified library calls. The sanitizers need their shared
# runtimes, so those builds link dynamically. Each link flag is tried with
# this build's linker and link flags first (GNU ld, gold and lld each take
# another set), again at every configure, since the caller may change
# either; the configure step says which hardening adder got.
include(CheckCXXSourceCompiles)
include(CheckPIESupported)
include(CMakePushCheckState)

cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_QUIET ON)
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
# adder_links(VAR OPTION...): whether a program links with these options, as
# well as CMAKE_EXE_LINKER_FLAGS and the build type's own link flags
# (-fuse-ld=gold, say). Tried anew at every configure.
function(adder_links var)
  separate_arguments(config_options NATIVE_COMMAND "${CMAKE_EXE_LINKER_FLAGS_${build_type}}")
  set(CMAKE_REQUIRED_LINK_OPTIONS ${config_options} ${ARGN})
  unset(${var} CACHE)
  check_cxx_source_compiles("int main() { return 0; }" ${var})
endfunction()

# Unused sections dropped, where the linker is GNU ld or one like it.
adder_links(ADDER_HAVE_GC_SECTIONS LINKER:--gc-sections)
if(ADDER_HAVE_GC_SECTIONS)
  target_link_options(adder PRIVATE LINKER:--gc-sections)
endif()

# adder_linking: dynamic, static or static-pie.
set(adder_static OFF)
set(adder_linking dynamic)
if(ADDER_STATIC AND NOT ADDER_SANITIZE AND NOT ADDER_FUZZ)
  set(adder_static ON)
  set(adder_linking static)
endif()

if(ADDER_ELF)
  # The caller's own hardening flags win: a distribution's
  # -fstack-protector-all or -D_FORTIFY_SOURCE=3 (given, or built into its
  # compiler) is never overridden nor defined a second time. A build type of
  # None is the caller's: fortification needs optimisation, which only its
  # flags can promise.
  set(caller_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
  set(got)
  set(not_got)
  if(NOT caller_flags MATCHES "stack-protector")
    target_compile_options(adder_settings INTERFACE -fstack-protector-strong)
    list(APPEND got "stack protector")
  else()
    list(APPEND got "the caller's stack protector setting")
  endif()
  set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_${build_type}}")
  unset(ADDER_FORTIFY_UNSET CACHE) # the answer depends on the build type, which may change
  check_cxx_source_compiles("#include <cstdio>\n#ifdef _FORTIFY_SOURCE\n#error defined\n#endif\nint main() {}"
                            ADDER_FORTIFY_UNSET)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT ADDER_FORTIFY_UNSET OR caller_flags MATCHES "_FORTIFY_SOURCE")
    list(APPEND got "the caller's fortified calls")
  elseif(build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$")
    target_compile_options(adder_settings INTERFACE -D_FORTIFY_SOURCE=2)
    list(APPEND got "fortified calls")
  else()
    list(APPEND not_got "fortified calls (build type '${CMAKE_BUILD_TYPE}' is not an optimised one)")
  endif()

  # Position-independent code and executables, as CMake knows the flags.
  check_pie_supported(LANGUAGES CXX)
  set_target_properties(adder adder_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(adder_static)
    adder_links(ADDER_HAVE_STATIC_PIE -static-pie)
    # Debian's C library has static-pie on amd64, arm64 and i386, but not on
    # armhf, armel, riscv64, s390x or ppc64el, and gold makes none: there
    # adder is static at a fixed address.
    if(ADDER_HAVE_STATIC_PIE)
      # Last on the link line: CMake's own -pie, before it, would win.
      target_link_libraries(adder PRIVATE -static-pie)
      set(adder_linking static-pie)
    else()
      set_target_properties(adder PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_link_options(adder PRIVATE -static)
    endif()
  endif()
  if(adder_linking STREQUAL "static")
    list(APPEND not_got "position independence (no static-pie with this C library or linker)")
  else()
    list(APPEND got "position-independent (${adder_linking})")
  endif()

  # Each -z option where the linker takes it. An unknown one is an error for
  # gold and lld, a warning for GNU ld, made fatal here. All are tried at
  # once first, and one by one only if that fails (every configure pays for
  # these links). The last one packs relative relocations, for a faster
  # start-up, and is no hardening.
  set(z_options relro now noexecstack separate-code pack-relative-relocs)
  list(JOIN z_options ",-z," all)
  adder_links(ADDER_LINKER_Z_ALL LINKER:-z,${all},--fatal-warnings)
  foreach(option IN LISTS z_options)
    string(MAKE_C_IDENTIFIER "ADDER_LINKER_Z_${option}" check)
    if(ADDER_LINKER_Z_ALL)
      set(${check} ON)
    else()
      adder_links(${check} LINKER:-z,${option},--fatal-warnings)
    endif()
    if(${check})
      target_link_options(adder PRIVATE LINKER:-z,${option})
      if(NOT option STREQUAL "pack-relative-relocs")
        list(APPEND got "-z ${option}")
      endif()
    elseif(NOT option STREQUAL "pack-relative-relocs")
      list(APPEND not_got "-z ${option} (this linker does not take it)")
    endif()
  endforeach()
  list(JOIN got ", " got)
  message(STATUS "Hardening: ${got}")
  if(not_got)
    list(JOIN not_got ", " not_got)
    message(STATUS "Hardening left out: ${not_got}")
  endif()
else()
  if(adder_static)
    target_link_options(adder PRIVATE -static)
  endif()
  message(STATUS "Hardening: none, since the executable format is not ELF")
endif()
cmake_pop_check_state()
