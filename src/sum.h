// The partial sums: five overloads, one per count of numbers.
#pragma once

#include <limits>

// The sums are kept in the binary format with a 64-bit significand and a
// 15-bit exponent; rounding to double happens once, when a sum is printed.
using Accumulator = long double;
static_assert(std::numeric_limits<Accumulator>::radix == 2 &&
                  std::numeric_limits<Accumulator>::digits == 64 &&
                  std::numeric_limits<Accumulator>::max_exponent == 16384,
              "long double must be the format with a 64-bit significand");

Accumulator sum();
Accumulator sum(double a);
Accumulator sum(double a, double b);
Accumulator sum(double a, double b, double c);
Accumulator sum(double a, double b, double c, double d);
