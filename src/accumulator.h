// The Accumulator: the binary format with a 64-bit significand and at least a
// 15-bit exponent, in which the sums are added. Where long double is that
// format (the x87) the hardware adds; elsewhere (binary128 on aarch64,
// binary64 on armhf and Apple arm64, a pair of doubles on ppc64le) the
// integer version does, so every CPU prints the same results.
#pragma once

#include <cfloat>
#include <limits>

#include "soft_accumulator.h"

#if FLT_RADIX == 2 && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && !defined(ADDER_SOFTWARE_ACCUMULATOR)

static_assert(std::numeric_limits<long double>::radix == 2 && std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384);

using Accumulator = long double;

// x exactly.
inline Accumulator to_accumulator(double x)
{
    return static_cast<Accumulator>(x);
}

// a + x, rounded once to the 64-bit significand.
inline Accumulator add(Accumulator a, double x)
{
    return a + static_cast<Accumulator>(x);
}

// The one rounding to double, done when a sum is printed.
inline double to_double(Accumulator a)
{
    return static_cast<double>(a);
}

#else

using Accumulator = SoftAccumulator;

inline Accumulator to_accumulator(double x)
{
    return soft_from_double(x);
}

inline Accumulator add(Accumulator a, double x)
{
    return soft_add(a, soft_from_double(x));
}

inline double to_double(Accumulator a)
{
    return soft_to_double(a);
}

#endif
