// A double of a test's table, kept as its bits. Built with flags that let it
// ignore the sign of zero or infinities (-fno-signed-zeros, -ffast-math,
// -ffinite-math-only), a compiler may store a -0.0 of a table's initialiser
// as 0, or take a parameter for finite; the bits, taken from the constant
// when the program is compiled (consteval), keep what the table says.
#pragma once

#include <bit>
#include <cstdint>
#include <ostream>

struct DoubleBits {
    std::uint64_t bits = 0; // +0
    constexpr DoubleBits() = default;
    consteval DoubleBits(double x) : bits(std::bit_cast<std::uint64_t>(x)) {}
    double value() const { return std::bit_cast<double>(bits); }
};

// The infinity from its bits: built with -ffinite-math-only, clang warns of
// std::numeric_limits<double>::infinity().
constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;
constexpr double inf = std::bit_cast<double>(infinity_bits);

inline std::ostream& operator<<(std::ostream& out, DoubleBits x)
{
    return out << x.value();
}
