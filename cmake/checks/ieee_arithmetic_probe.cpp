// Built and run at configure time, with the build's own compiler and flags:
// does this build keep the IEEE arithmetic that the sums need? Flags whose
// macros the compiler predefines stop the compile, each with a line that
// names it; the run tries each property in adder's floating-point
// environment, on values the compiler cannot see, and prints a line for each
// that does not hold, then "done". The values are chosen so that double
// arithmetic done in a wider format (the x87, m68k) gives the same answers.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "floating_point_environment.h"

#if defined(__FAST_MATH__)
#error "refused flag: -ffast-math (also set by -Ofast and by clang's -ffp-model=fast)"
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "refused flag: -ffinite-math-only"
#endif
#if defined(__NO_SIGNED_ZEROS__)
#error "refused flag: -fno-signed-zeros (also set by -funsafe-math-optimizations)"
#endif
#if defined(__ASSOCIATIVE_MATH__)
#error "refused flag: -fassociative-math (also set by -funsafe-math-optimizations)"
#endif
#if defined(__RECIPROCAL_MATH__)
#error "refused flag: -freciprocal-math (also set by -funsafe-math-optimizations)"
#endif

namespace {

volatile bool no = false;
volatile double zero = 0.0;
volatile double minus_zero = -0.0;
volatile double one = 1.0;
volatile double three = 3.0;
volatile double big = 0x1p100;
volatile double largest = DBL_MAX;
volatile double smallest = DBL_MIN;
#if LDBL_MANT_DIG == 64 // where the sums are added in long double
volatile long double long_one = 1.0L;
volatile long double long_big = 0x1p64L;
#endif

int wrong = 0;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::printf("wrong: %s\n", what);
        ++wrong;
    }
}

bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

int main()
{
    set_floating_point_environment();
    check(!std::signbit(no ? -0.0 : 0.0), "a choice between -0 and +0 gives -0 (-fno-signed-zeros)");
    check(!std::signbit(minus_zero + 0.0), "-0 + 0 is -0 (-fno-signed-zeros)");
    check(std::signbit(-zero), "-(+0) is +0 (-fno-signed-zeros)");
    check(std::isinf(largest * 2), "an overflow is not taken for an infinity (-ffinite-math-only)");
    check(same((big + one) - big, 0.0), "(2^100 + 1) - 2^100 is not 0 in double (-fassociative-math)");
#if LDBL_MANT_DIG == 64 // where the sums are added in long double
    check((long_big + long_one) - long_big == 0.0L, "(2^64 + 1) - 2^64 is not 0 in long double (-fassociative-math)");
#endif
    check(same(three / 10.0, 0x1.3333333333333p-2), "3 / 10 is not the double nearest 0.3 (-freciprocal-math)");
    check(same(smallest * 0.5, 0x1p-1023), "DBL_MIN / 2 is flushed to zero (a start-up that sets flush-to-zero)");
    std::printf("done\n");
    return wrong != 0;
}
