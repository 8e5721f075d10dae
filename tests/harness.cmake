# Writes the header that tells the end-to-end tests how to start the programs
# under test, each as a command line with its emulator first where it has one:
# adder; adder with its peak memory written in KiB to the file that the test
# puts in place of @REPORT@; and an adder whose start-up leaves the x87 at
# 53-bit precision (none where there is no x87). WINDOWS: the programs are
# Windows ones, run under wine from this machine.
function(write_harness_header file)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWS" "" "ADDER;MEASURED_ADDER;FP53_ADDER")
  set(text "// Generated: how the end-to-end tests start the programs under test.\n")
  foreach(name ADDER MEASURED_ADDER FP53_ADDER)
    if(arg_${name})
      string(APPEND text "#define ${name}_COMMAND \"$<JOIN:${arg_${name}},\", \">\"\n")
    else()
      string(APPEND text "#define ${name}_COMMAND\n")
    endif()
  endforeach()
  if(arg_WINDOWS)
    string(APPEND text "#define ADDER_ON_WINDOWS 1\n")
  else()
    string(APPEND text "#define ADDER_ON_WINDOWS 0\n")
  endif()
  file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()

# Debian's GoogleTest: the installed package where it matches the compiler,
# its sources otherwise.
macro(find_googletest)
  find_package(GTest CONFIG QUIET)
  if(NOT GTest_FOUND)
    if(NOT EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
      message(FATAL_ERROR "The tests need GoogleTest: install Debian's libgtest-dev "
                          "(apt-get install libgtest-dev), or configure with -DBUILD_TESTING=OFF "
                          "to build the program alone.")
    endif()
    set(INSTALL_GTEST OFF)
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # GoogleTest builds itself with exceptions, and captures output with dup
    # and dup2: WASI has neither.
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS -fexceptions)
    check_cxx_source_compiles("int main() { try { throw 1; } catch (int) {} }" ADDER_HAVE_EXCEPTIONS)
    unset(CMAKE_REQUIRED_FLAGS)
    if(NOT ADDER_HAVE_EXCEPTIONS)
      target_compile_options(gtest PRIVATE -fno-exceptions)
    endif()
    check_cxx_source_compiles("#include <unistd.h>\nint main() { return dup2(dup(1), 1); }" ADDER_HAVE_DUP)
    if(NOT ADDER_HAVE_DUP)
      target_compile_definitions(gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0)
    endif()
  endif()
  include(GoogleTest)
endmacro()
