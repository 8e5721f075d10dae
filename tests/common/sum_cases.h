// Sums that reach the corners of the 64-bit-significand format, and the x87
// long double taken apart into the format's fields: shared by the live
// differential test and the writer of recorded test vectors.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "soft_accumulator.h"

constexpr bool x87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

// A value of the 64-bit-significand format in the x87's terms, the form in
// which recorded sums are written: sign and 15-bit biased exponent, then the
// 64-bit significand with its explicit leading bit.
struct X87Image {
    std::uint16_t sign_exponent;
    std::uint64_t significand;
};

// Meaningful only where long double is that format. Taken from its bytes,
// with no floating-point operation, which the flags that the tests are built
// with could change (-fno-signed-zeros turns std::signbit into x < 0): ten
// little-endian bytes on the x87, sign and exponent then the significand;
// twelve big-endian ones on m68k, sign and exponent, two unused, then the
// significand. The sums never reach the format's subnormals.
inline X87Image x87_image(long double x)
{
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    constexpr bool little = std::endian::native == std::endian::little;
    const int sign_exponent_at = little ? 8 : 0;
    const int significand_at = little ? 0 : 4;
    X87Image image{};
    for (int i = 0; i < 2; ++i) // most significant byte first
        image.sign_exponent =
            static_cast<std::uint16_t>(image.sign_exponent << 8 | bytes[sign_exponent_at + (little ? 1 - i : i)]);
    for (int i = 0; i < 8; ++i)
        image.significand = image.significand << 8 | bytes[significand_at + (little ? 7 - i : i)];
    return image;
}

// The same value in the accumulator's terms.
inline SoftAccumulator from_x87_image(X87Image image)
{
    const bool negative = image.sign_exponent >> 15;
    if (image.significand == 0)
        return {negative, 0, 0};
    return {negative, (image.sign_exponent & 0x7FFF) - 16383, image.significand};
}

inline double from_parts(bool negative, int biased, std::uint64_t fraction)
{
    return std::bit_cast<double>(std::uint64_t{negative} << 63 | std::uint64_t(biased) << 52 |
                                 (fraction & ((std::uint64_t{1} << 52) - 1)));
}

// Sums built to reach the corners of the format: random magnitudes,
// cancellation across gaps near 64 bits, ties at the 64-bit and the 53-bit
// place, partial sums beyond double, the top of the range, subnormals and
// signed zeros. The live test and the recorded sums draw from seeds of their
// own, so that on an x87 the replay checks other cases than the live test.
constexpr std::uint64_t live_seed = 20261215;
constexpr std::uint64_t recorded_seed = 20261218;

struct Generator {
    std::mt19937_64 random;
    explicit Generator(std::uint64_t seed) : random(seed) {}

    std::uint64_t bits(int n) { return n == 0 ? 0 : random() >> (64 - n); }
    bool coin() { return random() & 1; }
    int between(int lo, int hi) { return lo + static_cast<int>(random() % static_cast<std::uint64_t>(hi - lo + 1)); }
    double any() { return from_parts(coin(), between(0, 2046), bits(52)); }
    double with_exponent(int e) { return std::ldexp(from_parts(coin(), 1023, bits(52)), e); }
    double small_fraction(int e) { return std::ldexp(1.0 + static_cast<double>(bits(between(0, 52))) * 0x1p-52, e); }

    int next(double x[4])
    {
        const int n = between(1, 4);
        for (int i = 0; i < 4; ++i)
            x[i] = any();
        switch (random() % 10) {
        case 0: // every magnitude
            break;
        case 1: { // cancellation with a gap around 64 bits
            const int e = between(-900, 900);
            x[0] = with_exponent(e);
            x[1] = with_exponent(e - between(52, 76));
            x[2] = -x[0];
            x[3] = with_exponent(e - between(52, 140));
            break;
        }
        case 2: { // a tie, or nearly one, at the 64-bit place
            const int e = between(-960, 960);
            x[0] = from_parts(false, 1023 + e, bits(52));
            const double half = std::ldexp(1.0, e - 64 + between(0, 1));
            x[1] = coin() ? half : half * (1 + (coin() ? 0x1p-52 : -0x1p-53));
            if (coin())
                x[1] = -x[1];
            x[2] = coin() ? std::ldexp(1.0, e - 64 - between(0, 40)) : -x[0];
            break;
        }
        case 3: { // a tie, or nearly one, at the 53-bit place of the double
            const int e = between(-1000, 1000);
            x[0] = from_parts(coin(), 1023 + e, bits(52));
            x[1] = std::ldexp(coin() ? 1.0 : 1.0 + 0x1p-10, e - 53) * (coin() ? 1 : -1);
            x[2] = std::ldexp(1.0, e - 53 - between(1, 70)) * (coin() ? 1 : -1);
            break;
        }
        case 4: // partial sums beyond the double range
            x[0] = with_exponent(1023);
            x[1] = std::copysign(with_exponent(between(1000, 1023)), x[0]);
            x[2] = -x[0];
            x[3] = coin() ? -x[1] : with_exponent(between(900, 1023));
            break;
        case 5: { // the largest double and the overflow midpoint
            const double m = coin() ? DBL_MAX : -DBL_MAX;
            x[0] = m;
            x[1] = std::copysign(small_fraction(between(960, 971)), coin() ? m : -m);
            x[2] = std::copysign(small_fraction(between(900, 971)), coin() ? m : -m);
            x[3] = std::copysign(small_fraction(between(850, 971)), coin() ? m : -m);
            break;
        }
        case 6: // subnormals, and normals near them
            for (int i = 0; i < 4; ++i)
                x[i] = coin() ? from_parts(coin(), 0, bits(between(1, 52))) : with_exponent(between(-1022, -950));
            break;
        case 7: // signed zeros, and exact cancellation to zero
            for (int i = 0; i < 4; ++i)
                x[i] = from_parts(coin(), 0, 0); // by its bits: -fno-signed-zeros folds -0.0
            if (coin()) {
                x[between(0, 3)] = any();
                x[between(0, 3)] = -x[between(0, 3)];
            }
            break;
        case 8: // terms that differ by a few places of 64 bits
            x[0] = with_exponent(between(-1000, 1000));
            for (int i = 1; i < 4; ++i)
                x[i] = std::ldexp(x[0], -between(0, 66)) * (coin() ? 1 : -1) *
                       (1 + static_cast<double>(bits(8)) * 0x1p-52);
            break;
        case 9: { // an accumulator with its last of 64 bits set, under a term about 64 places above
            const int e = between(-900, 900);
            x[0] = std::ldexp(coin() ? 1.0 : 1.5, e);
            x[1] = std::ldexp(coin() ? 1.0 : -1.0, e - 63);
            x[2] = std::copysign(small_fraction(e + between(62, 66)), coin() ? 1.0 : -1.0);
            x[3] = std::ldexp(coin() ? 1.0 : -1.0, e + between(-64, 2));
            break;
        }
        }
        return n;
    }
};
