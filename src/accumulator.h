// The Accumulator: the binary format with a 64-bit significand and at least a
// 15-bit exponent, in which the sums are added. It is added in integers on
// every CPU, never in the hardware's long double (the x87's on x86 and the
// 68881's on m68k are this format, binary128 or binary64 elsewhere), so that
// no CPU, compiler flag or floating-point mode changes a sum.
#pragma once

#include "soft_accumulator.h"

using Accumulator = SoftAccumulator;

// x exactly.
inline Accumulator to_accumulator(double x)
{
    return soft_from_double(x);
}

// a + x, rounded once to the 64-bit significand.
inline Accumulator add(Accumulator a, double x)
{
    return soft_add(a, soft_from_double(x));
}

// The one rounding to double, done when a sum is printed.
inline double to_double(Accumulator a)
{
    return soft_to_double(a);
}
