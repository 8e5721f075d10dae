// A number text as the scan leaves it: the value is
// ±digits × 10^power, the digits read as a whole number.
#pragma once

#include <streambuf>

// Significant decimal digits kept of a number text. 768 of them decide every
// rounding to double; the rest only matter through whether one is nonzero.
constexpr int kept_digits = 800;

struct decimal {
    bool negative;
    bool any_digit;  // at least one digit, zeros included
    int digit_count; // kept digits, from the first nonzero one
    char digits[kept_digits];
    bool dropped_nonzero; // a nonzero digit past the kept ones
    long long power;      // clamped where every nonzero value is out of range
};

// Takes the longest run of bytes from `bytes` that fits the number pattern:
// [+-] digits, at most one ".", then after a digit "e" or "E", [+-], digits.
// Each byte is looked at before it is taken, so the one that ends the text
// stays in the stream buffer's source. Returns that byte, or EOF.
int scan_decimal(std::streambuf& bytes, decimal& d);

// The double nearest to d, rounded to nearest, ties to even. False, with x
// untouched, when d has nonzero digits and is out of range for double (its
// value rounds to an infinity or to zero); subnormal values are read.
bool decimal_to_double(const decimal& d, double& x);
