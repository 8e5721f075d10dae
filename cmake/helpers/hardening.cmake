# How adder is compiled and linked. A run is almost all start-up, and a
# static program starts about 2.5 times faster than a dynamic one, so the
# release is static; it is also a position-independent executable
# (static-pie where the C library offers it) with full RELRO, code apart from
# read-only data, a stack that cannot execute, the stack protector and
# fortified library calls. The sanitizers need their shared runtimes, so
# those builds link dynamically. Flags that only ELF or only GNU ld
# understand are used only there.
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)
include(CMakePushCheckState)

cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_QUIET ON)
# Unused sections dropped, where the linker is GNU ld or one like it.
check_linker_flag(CXX LINKER:--gc-sections ADDER_HAVE_GC_SECTIONS)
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

# The caller's own hardening flags win: a distribution's -fstack-protector-all
# or -D_FORTIFY_SOURCE=3 (given, or built into its compiler) is never
# overridden nor defined a second time. A build type of None is the caller's:
# fortification needs optimisation, which only its flags can promise.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(caller_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(adder_hardening)
if(NOT caller_flags MATCHES "stack-protector")
  list(APPEND adder_hardening -fstack-protector-strong)
endif()
set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_${build_type}}")
unset(ADDER_FORTIFY_UNSET CACHE) # the answer depends on the build type, which may change
check_cxx_source_compiles("#include <cstdio>\n#ifdef _FORTIFY_SOURCE\n#error defined\n#endif\nint main() {}"
                          ADDER_FORTIFY_UNSET)
unset(CMAKE_REQUIRED_FLAGS)
if(ADDER_FORTIFY_UNSET AND build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$"
   AND NOT caller_flags MATCHES "_FORTIFY_SOURCE")
  list(APPEND adder_hardening -D_FORTIFY_SOURCE=2)
endif()

if(ADDER_ELF)
  target_compile_options(adder_settings INTERFACE ${adder_hardening})
  # Position-independent code and executables, as CMake knows the flags.
  check_pie_supported(LANGUAGES CXX)
  set_target_properties(adder adder_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(adder_static)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    check_cxx_source_compiles("int main() { return 0; }" ADDER_HAVE_STATIC_PIE)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    # Debian's C library has static-pie on amd64, arm64 and i386, but not on
    # armhf, armel, riscv64, s390x or ppc64el: there adder is static at a
    # fixed address.
    if(ADDER_HAVE_STATIC_PIE)
      # Last on the link line: CMake's own -pie, before it, would win.
      target_link_libraries(adder PRIVATE -static-pie)
      set(adder_linking static-pie)
    else()
      set_target_properties(adder PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_link_options(adder PRIVATE -static)
    endif()
  endif()
  target_link_options(adder PRIVATE LINKER:-z,relro,-z,now,-z,noexecstack,-z,separate-code)
  # Relative relocations packed: fewer bytes for the start-up code to walk.
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs,--fatal-warnings ADDER_HAVE_PACKED_RELOCS)
  if(ADDER_HAVE_PACKED_RELOCS)
    target_link_options(adder PRIVATE LINKER:-z,pack-relative-relocs)
  endif()
elseif(adder_static)
  target_link_options(adder PRIVATE -static)
endif()
cmake_pop_check_state()
