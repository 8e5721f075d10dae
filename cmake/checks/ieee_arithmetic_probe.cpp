// Built and run at configure time, with the build's own compiler and flags:
// does this build keep the IEEE arithmetic that the sums need? Flags whose
// macros the compiler predefines stop the compile, each with a line that
// names it; the run tries each property in adder's floating-point
// environment, on values the compiler cannot see, and prints a line for each
// that does not hold, then "done". The values are chosen so that double
// arithmetic done in a wider format (the x87, m68k) gives the same answers,
// and flags that change no arithmetic of adder's (single-precision
// constants, a wider evaluation method) change no answer.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "floating_point_environment.h"

#if defined(__FAST_MATH__)
#error "refused flag: -ffast-math (also set by -Ofast, and by clang's -ffp-model=fast or =aggressive)"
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

// Operands live in volatile doubles, so the compiler sees no value, beside
// the constants that the refused flags let it fold (x + 0.0, x / 10.0); each
// result is rounded to double when it is stored in a volatile double, even
// where arithmetic is done in a wider format (-ffp-eval-method=extended, the
// x87). Every constant is either exact in float or given by its bits, so
// that -fsingle-precision-constant changes none of them.
volatile bool no = false;
volatile double zero = 0.0;
volatile double minus_zero = -0.0;
volatile double one = 1.0;
volatile double three = 3.0;
volatile double big = 0x1p100;
volatile double largest = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFF});
volatile double smallest_normal = std::bit_cast<double>(std::uint64_t{0x0010000000000000});
volatile double result;
#if LDBL_MANT_DIG == 64 // where the sums are added in long double
volatile long double long_one = 1.0L;
volatile long double long_big = 0x1p64L;
volatile long double long_result;
#endif

int wrong = 0;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::printf("wrong: %s\n", what);
        ++wrong;
    }
}

bool is(double value, std::uint64_t bits)
{
    return std::bit_cast<std::uint64_t>(value) == bits;
}

} // namespace

int main()
{
    set_floating_point_environment();
    result = no ? -0.0 : 0.0;
    check(is(result, 0), "a choice between -0 and +0 gives -0 (-fno-signed-zeros)");
    result = minus_zero + 0.0;
    check(is(result, 0), "-0 + 0 is -0 (-fno-signed-zeros)");
    result = -zero;
    check(is(result, 0x8000000000000000), "-(+0) is +0 (-fno-signed-zeros)");
    result = largest * 2.0;
    check(std::isinf(result), "an overflow is not taken for an infinity (-ffinite-math-only)");
    result = (big + one) - big;
    check(is(result, 0), "(2^100 + 1) - 2^100 is not 0 in double (-fassociative-math)");
#if LDBL_MANT_DIG == 64 // where the sums are added in long double
    long_result = (long_big + long_one) - long_big;
    check(long_result == 0.0L, "(2^64 + 1) - 2^64 is not 0 in long double (-fassociative-math)");
#endif
    result = three / 10.0;
    check(is(result, 0x3FD3333333333333), "3 / 10 is not the double nearest 0.3 (-freciprocal-math)");
    result = smallest_normal * 0.5;
    check(is(result, 0x0008000000000000), "DBL_MIN / 2 is flushed to zero (a start-up that sets flush-to-zero)");
    std::printf("done\n");
    return wrong != 0;
}
