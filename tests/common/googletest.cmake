# Debian's GoogleTest: the installed package where it links with this
# build's compiler and C++ library, its sources otherwise (built with the
# C++ library of clang-libc++ or WebAssembly, say, or for another target).
macro(find_googletest)
  # Tried by its library names: the package's imported targets, once
  # defined, would shadow those built from the sources.
  adder_check(installed_gtest_links "#include <gtest/gtest.h>\nint main(int c, char** v) { testing::InitGoogleTest(&c, v); }"
              LINK_LIBRARIES gtest pthread)
  if(installed_gtest_links)
    find_package(GTest CONFIG REQUIRED)
  else()
    if(NOT EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
      message(FATAL_ERROR "The tests need GoogleTest: install Debian's libgtest-dev "
                          "(apt-get install libgtest-dev), or configure with -DBUILD_TESTING=OFF "
                          "to build the program alone.")
    endif()
    # GoogleTest builds itself with exceptions and threads, and captures
    # output with dup and dup2: WASI has none of these.
    adder_check(have_exceptions "int main() { try { throw 1; } catch (int) {} }" COMPILE_OPTIONS -fexceptions)
    adder_check(have_threads "#include <thread>\nint main() { std::thread t([] {}); t.join(); }")
    adder_check(have_dup "#include <unistd.h>\nint main() { return dup2(dup(1), 1); }")
    if(NOT have_threads)
      set(gtest_disable_pthreads ON CACHE BOOL "No threads on this target")
    endif()
    set(INSTALL_GTEST OFF)
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its own warnings are not this project's to fix.
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    if(NOT have_exceptions)
      target_compile_options(gtest PRIVATE -fno-exceptions)
    endif()
    if(NOT have_dup)
      target_compile_definitions(gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0)
    endif()
  endif()
  include(GoogleTest)
endmacro()

# adder_gtests(TARGET LABEL [ARG...]): the tests of a GoogleTest program,
# each a test of ctest's with the label, run with the ARGs (which may hold
# generator expressions, worked out for each configuration), listed when the
# tests run (PRE_TEST) through the emulator where there is one, not when the
# program is built: building runs no program of the target, and a
# multi-config build lists the program of the configuration that ctest -C
# names, or says that it was not built. The tests are named without their
# parameters' values, which the names of the cases already give, and have
# the scratch folder and fixtures of every test (tests/CMakeLists.txt).
# Where the program is not built, the module lists a test TARGET_NOT_BUILT
# in its place, which fails; without -C, a multi-config build has no
# program to list, and a test TARGET_needs_ctest_-C_CONFIGURATION says so, in
# place of the module's own error. Either carries the label, so that ctest -L
# shows it too.
function(adder_gtests target label)
  set(properties LABELS ${label} TIMEOUT 600 ENVIRONMENT ${scratch})
  if(fixtures)
    list(APPEND properties FIXTURES_REQUIRED ${fixtures})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       EXTRA_ARGS ${ARGN} PROPERTIES ${properties})
  get_property(includes DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  list(POP_BACK includes listing)
  set(wrapper ${CMAKE_CURRENT_BINARY_DIR}/${target}_listed.cmake)
  set(unconfigured ${target}_needs_ctest_-C_CONFIGURATION)
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)
    file(WRITE ${wrapper} "if(CTEST_CONFIGURATION_TYPE)\n  include(\"${listing}\")\nelse()\n"
                          "  add_test(${unconfigured} ${unconfigured})\nendif()\n")
  else()
    file(WRITE ${wrapper} "include(\"${listing}\")\n")
  endif()
  file(APPEND ${wrapper} "set_tests_properties(${target}_NOT_BUILT ${unconfigured} PROPERTIES LABELS ${label})\n")
  set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES ${includes} ${wrapper})
endfunction()
