# ADDER_CONVERSION: how number texts become doubles, from_chars or strtod,
# chosen by what the C++ library does in this build. A conversion whose
# arithmetic is done wider than double (libstdc++'s from_chars on the x87 of
# 32-bit x86 or the FPU of m68k, whatever flags adder's own code is compiled
# with) rounds twice and reads some texts one unit wrong. So a program built
# with this build's compiler, and each configuration's flags, converts texts
# where that goes wrong, and from_chars is used only if a run showed that it
# reads them all right in every configuration. Where no program of the
# target can run here, nothing is proved, and strtod is used: the C
# libraries adder is built with round it correctly, whatever the arithmetic.
# Nothing is cached: each answer belongs to this configure's compiler and
# flags.
include(${CMAKE_CURRENT_LIST_DIR}/probe.cmake)
adder_configurations(configurations)
list(GET configurations 0 CMAKE_TRY_COMPILE_CONFIGURATION)
try_compile(have_from_chars SOURCE_FROM_CONTENT from_chars.cpp [[
#include <charconv>
int main() { const char t[] = "1e5"; double x; return std::from_chars(t, t + 3, x).ec != std::errc(); }
]] NO_CACHE)
unset(CMAKE_TRY_COMPILE_CONFIGURATION)
set(probe_from_chars 0)
if(have_from_chars)
  set(probe_from_chars 1)
endif()

set(ADDER_CONVERSION strtod)
set(from_chars_misread)
set(strtod_misread)
set(ran ON)
foreach(config IN LISTS configurations)
  adder_probe(conversion SOURCE ${CMAKE_CURRENT_LIST_DIR}/conversion_probe.cpp CONFIG "${config}"
              DEFINITIONS -DADDER_PROBE_FROM_CHARS=${probe_from_chars})
  if(NOT conversion_RAN)
    set(ran OFF)
    break()
  endif()
  set(where "")
  if(CMAKE_CONFIGURATION_TYPES)
    set(where " in ${config}")
  endif()
  string(REGEX MATCH "strtod ([0-9]+) ([0-9]+)" _ "${conversion_OUTPUT}")
  set(texts ${CMAKE_MATCH_2})
  if(NOT CMAKE_MATCH_1 EQUAL 0)
    list(APPEND strtod_misread "${CMAKE_MATCH_1} of ${texts}${where}")
  endif()
  string(REGEX MATCH "from_chars ([0-9]+)" _ "${conversion_OUTPUT}")
  if(have_from_chars AND NOT CMAKE_MATCH_1 EQUAL 0)
    list(APPEND from_chars_misread "${CMAKE_MATCH_1} of ${texts}${where}")
  endif()
endforeach()

if(NOT have_from_chars)
  set(why "the C++ library has no from_chars for double")
elseif(NOT ran)
  set(why "no program of the target can run here to show that from_chars reads right")
elseif(from_chars_misread)
  list(JOIN from_chars_misread ", " from_chars_misread)
  set(why "from_chars read ${from_chars_misread} test texts wrong in a run of this build's program, \
since it rounds twice here")
else()
  set(ADDER_CONVERSION from_chars)
  set(why "it read all ${texts} test texts right in a run of this build's program")
endif()
if(ADDER_CONVERSION STREQUAL "strtod" AND strtod_misread)
  list(JOIN strtod_misread ", " strtod_misread)
  message(FATAL_ERROR "Neither converter of this build reads number texts right: strtod read ${strtod_misread} "
                      "test texts wrong, and ${why}. adder would print wrong sums.")
endif()
message(STATUS "Number texts converted by ${ADDER_CONVERSION}: ${why}")
