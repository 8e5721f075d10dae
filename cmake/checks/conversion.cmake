# ADDER_CONVERSION: how number texts become doubles, from_chars or strtod,
# chosen by what the C++ library does in this build. A conversion whose
# arithmetic is done wider than double (libstdc++'s from_chars on the x87 of
# 32-bit x86 or the FPU of m68k, whatever flags adder's own code is compiled
# with) rounds twice and reads some texts one unit wrong. So a program built
# with this build's compiler and flags converts texts where that goes wrong,
# and from_chars is used only if it reads them all right. Where no program of
# the target can run here, the choice falls back on a property: from_chars
# where double arithmetic is done in double (FLT_EVAL_METHOD 0 or 1). Nothing
# is cached: each answer belongs to this configure's compiler and flags.
include(${CMAKE_CURRENT_LIST_DIR}/probe.cmake)
set(CMAKE_TRY_COMPILE_CONFIGURATION ${CMAKE_BUILD_TYPE}) # the build type's flags, in these checks only
try_compile(have_from_chars SOURCE_FROM_CONTENT from_chars.cpp [[
#include <charconv>
int main() { const char t[] = "1e5"; double x; return std::from_chars(t, t + 3, x).ec != std::errc(); }
]] NO_CACHE)
if(have_from_chars)
  set(probe_from_chars 1)
else()
  set(probe_from_chars 0)
endif()
adder_probe(conversion SOURCE ${CMAKE_CURRENT_LIST_DIR}/conversion_probe.cpp
            DEFINITIONS -DADDER_PROBE_FROM_CHARS=${probe_from_chars})

string(REGEX MATCH "strtod ([0-9]+) ([0-9]+)" _ "${conversion_OUTPUT}")
set(strtod_wrong ${CMAKE_MATCH_1})
set(texts ${CMAKE_MATCH_2})
string(REGEX MATCH "from_chars ([0-9]+)" _ "${conversion_OUTPUT}")
set(from_chars_wrong ${CMAKE_MATCH_1})
if(NOT have_from_chars)
  set(ADDER_CONVERSION strtod)
  set(why "the C++ library has no from_chars for double")
elseif(conversion_RAN AND from_chars_wrong EQUAL 0)
  set(ADDER_CONVERSION from_chars)
  set(why "it read all ${texts} test texts right in a run of this build's program")
elseif(conversion_RAN)
  set(ADDER_CONVERSION strtod)
  set(why "from_chars read ${from_chars_wrong} of ${texts} test texts wrong in a run of this build's program, \
since it rounds twice here")
else()
  try_compile(double_in_double SOURCE_FROM_CONTENT flt_eval_method.cpp [[
#include <cfloat>
#if FLT_EVAL_METHOD != 0 && FLT_EVAL_METHOD != 1
#error double arithmetic is done in a wider format
#endif
int main() {}
]] NO_CACHE)
  if(double_in_double)
    set(ADDER_CONVERSION from_chars)
    set(why "no program of the target can run here to check it, and double arithmetic is done in double \
(FLT_EVAL_METHOD 0 or 1)")
  else()
    set(ADDER_CONVERSION strtod)
    set(why "no program of the target can run here to check from_chars, and double arithmetic is done in a \
wider format, where it may round twice")
  endif()
endif()
if(conversion_RAN AND ADDER_CONVERSION STREQUAL "strtod" AND NOT strtod_wrong EQUAL 0)
  message(FATAL_ERROR "Neither converter of this build reads number texts right: strtod read ${strtod_wrong} of "
                      "${texts} test texts wrong, and ${why}. adder would print wrong sums.")
endif()
unset(CMAKE_TRY_COMPILE_CONFIGURATION)
message(STATUS "Number texts converted by ${ADDER_CONVERSION}: ${why}")
