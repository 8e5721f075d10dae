# Writes the header that tells the end-to-end tests how to start the programs
# under test, each as a command line with its emulator first where it has one:
# adder; adder with its peak memory written in KiB to the file that the test
# puts in place of @REPORT@; and an adder whose start-up spoils the
# floating-point environment (none where there is no mode to spoil). WINDOWS: the
# programs are Windows ones, run under wine from this machine. A test that
# needs what a machine may lack (strace, /dev/full) fails for it where
# ADDER_REQUIRE_TEST_TOOLS is on, and is skipped otherwise.
function(write_harness_header file)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWS" "" "ADDER;MEASURED_ADDER;SPOILED_ADDER")
  set(text "// Generated: how the end-to-end tests start the programs under test.\n")
  foreach(name ADDER MEASURED_ADDER SPOILED_ADDER)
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
  if(ADDER_REQUIRE_TEST_TOOLS)
    string(APPEND text "#define ADDER_REQUIRE_TEST_TOOLS 1\n")
  else()
    string(APPEND text "#define ADDER_REQUIRE_TEST_TOOLS 0\n")
  endif()
  file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()

# Debian's GoogleTest: the installed package where it links with this
# build's compiler and C++ library, its sources otherwise (built with the
# C++ library of clang-libc++ or WebAssembly, say, or for another target).
macro(find_googletest)
  include(CheckCXXSourceCompiles)
  include(CMakePushCheckState)
  # Tried by its library names: the package's imported targets, once
  # defined, would shadow those built from the sources.
  cmake_push_check_state(RESET)
  set(CMAKE_REQUIRED_QUIET ON)
  set(CMAKE_REQUIRED_LIBRARIES gtest pthread)
  check_cxx_source_compiles("#include <gtest/gtest.h>\nint main(int c, char** v) { testing::InitGoogleTest(&c, v); }"
                            ADDER_INSTALLED_GTEST_LINKS)
  cmake_pop_check_state()
  if(ADDER_INSTALLED_GTEST_LINKS)
    find_package(GTest CONFIG REQUIRED)
  else()
    if(NOT EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
      message(FATAL_ERROR "The tests need GoogleTest: install Debian's libgtest-dev "
                          "(apt-get install libgtest-dev), or configure with -DBUILD_TESTING=OFF "
                          "to build the program alone.")
    endif()
    # GoogleTest builds itself with exceptions and threads, and captures
    # output with dup and dup2: WASI has none of these.
    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_REQUIRED_FLAGS -fexceptions)
    check_cxx_source_compiles("int main() { try { throw 1; } catch (int) {} }" ADDER_HAVE_EXCEPTIONS)
    set(CMAKE_REQUIRED_FLAGS)
    check_cxx_source_compiles("#include <thread>\nint main() { std::thread t([] {}); t.join(); }" ADDER_HAVE_THREADS)
    check_cxx_source_compiles("#include <unistd.h>\nint main() { return dup2(dup(1), 1); }" ADDER_HAVE_DUP)
    cmake_pop_check_state()
    if(NOT ADDER_HAVE_THREADS)
      set(gtest_disable_pthreads ON CACHE BOOL "No threads on this target")
    endif()
    set(INSTALL_GTEST OFF)
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its own warnings are not this project's to fix.
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    if(NOT ADDER_HAVE_EXCEPTIONS)
      target_compile_options(gtest PRIVATE -fno-exceptions)
    endif()
    if(NOT ADDER_HAVE_DUP)
      target_compile_definitions(gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0)
    endif()
  endif()
  include(GoogleTest)
endmacro()
