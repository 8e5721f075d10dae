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

set(CMAKE_REQUIRED_QUIET ON)
# Unused sections dropped, where the linker is GNU ld or one like it.
check_linker_flag(CXX LINKER:--gc-sections ADDER_HAVE_GC_SECTIONS)
if(ADDER_HAVE_GC_SECTIONS)
  target_link_options(adder PRIVATE LINKER:--gc-sections)
endif()
check_cxx_source_compiles("#ifndef __ELF__\n#error not ELF\n#endif\nint main() { return 0; }" ADDER_ELF)
set(adder_elf ${ADDER_ELF})

# adder_linking: dynamic, static or static-pie.
set(adder_static OFF)
set(adder_linking dynamic)
if(ADDER_STATIC AND NOT ADDER_SANITIZE AND NOT ADDER_FUZZ)
  set(adder_static ON)
  set(adder_linking static)
endif()

if(adder_elf)
  target_compile_options(adder_settings INTERFACE -fPIE -fstack-protector-strong
                         $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  if(adder_static)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    check_cxx_source_compiles("int main() { return 0; }" ADDER_HAVE_STATIC_PIE)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    # Debian's C library has static-pie on amd64, arm64 and i386, but not on
    # armhf, s390x or ppc64el: there adder is static at a fixed address.
    if(ADDER_HAVE_STATIC_PIE)
      target_link_options(adder PRIVATE -static-pie)
      set(adder_linking static-pie)
    else()
      target_link_options(adder PRIVATE -static)
    endif()
  else()
    target_link_options(adder PRIVATE -pie)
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
