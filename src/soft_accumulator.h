// The 64-bit-significand binary format in integer arithmetic: the same bits
// on every CPU, whatever its long double and floating-point modes.
#pragma once

#include <cstdint>

// value = (-1)^negative × significand × 2^(exponent − 63). The significand has
// bit 63 set, or is 0 for a zero (whose exponent is 0). The exponent is an int,
// far wider than the 15 bits that the format needs.
struct SoftAccumulator {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

// x exactly, subnormals and signed zeros included; x must be finite.
SoftAccumulator soft_from_double(double x);

// a + b rounded once to 64 significant bits, to nearest, ties to even; an
// exact zero sum is +0 unless both are −0.
SoftAccumulator soft_add(SoftAccumulator a, SoftAccumulator b);

// a rounded once to double, to nearest, ties to even: infinity from
// 2^1024 − 2^970 up; below 2^-1022, to the nearest multiple of 2^-1074, a
// subnormal or zero. A sum of doubles is already such a multiple there, but
// a number text's value need not be, and is rounded right.
double soft_to_double(SoftAccumulator a);
