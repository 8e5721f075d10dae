#include "soft_accumulator.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

// A 128-bit magnitude in two words: hi × 2^64 + lo.
struct Wide {
    std::uint64_t hi;
    std::uint64_t lo;
};

// w shifted right by n, with every bit shifted out jammed into bit 0, so that
// the result is odd whenever it is inexact and no rounding can take it for a tie.
Wide shift_right_jam(Wide w, int n)
{
    if (n == 0)
        return w;
    if (n < 64)
        return {w.hi >> n, (w.hi << (64 - n)) | (w.lo >> n) | ((w.lo << (64 - n)) != 0)};
    if (n == 64)
        return {0, w.hi | (w.lo != 0)};
    if (n < 128)
        return {0, (w.hi >> (n - 64)) | (((w.hi << (128 - n)) | w.lo) != 0)};
    return {0, (w.hi | w.lo) != 0};
}

Wide shift_left(Wide w, int n)
{
    if (n == 0)
        return w;
    if (n < 64)
        return {(w.hi << n) | (w.lo >> (64 - n)), w.lo << n};
    return {w.lo << (n - 64), 0};
}

// The one place that rounds. The magnitude (significand + extra / 2^64) ×
// 2^(exponent − 63), significand with bit 63 set, is rounded to `precision`
// significant bits (at most 64, possibly none or fewer), to nearest, ties to
// even.
SoftAccumulator round_pack(bool negative, std::int32_t exponent, std::uint64_t significand, std::uint64_t extra,
                           int precision)
{
    if (precision >= 64) {
        if (extra > top_bit || (extra == top_bit && (significand & 1))) {
            if (++significand == 0) {
                significand = top_bit;
                ++exponent;
            }
        }
        return {negative, exponent, significand};
    }
    significand |= extra != 0;
    if (precision <= 0) {
        // Below one unit of the last place kept: a tie (0.5 unit) goes to
        // the even zero, anything above it up to one unit.
        if (precision == 0 && significand > top_bit)
            return {negative, exponent + 1, top_bit};
        return {negative, 0, 0};
    }
    const int dropped = 64 - precision;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t rest = significand & ((half << 1) - 1);
    significand -= rest;
    if (rest > half || (rest == half && ((significand >> dropped) & 1))) {
        significand += half << 1;
        if (significand == 0) {
            significand = top_bit;
            ++exponent;
        }
    }
    return {negative, exponent, significand};
}

} // namespace

SoftAccumulator soft_from_double(double x)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = bits >> 63;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        if (fraction == 0)
            return {negative, 0, 0};
        // Subnormal: fraction × 2^-1074, normalised.
        const int shift = std::countl_zero(fraction);
        return {negative, 63 - shift - 1074, fraction << shift};
    }
    return {negative, biased - 1023, (fraction | (std::uint64_t{1} << 52)) << 11};
}

SoftAccumulator soft_add(SoftAccumulator a, SoftAccumulator b)
{
    if (b.significand == 0)
        return a.significand == 0 ? SoftAccumulator{a.negative && b.negative, 0, 0} : a;
    if (a.significand == 0)
        return b;
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand))
        std::swap(a, b);

    // Both significands sit at bits 126..63 of a 128-bit word, leaving bit 127
    // free for a carry and 63 bits below for the smaller term's shifted bits.
    const Wide big = {a.significand >> 1, a.significand << 63};
    const std::int64_t gap = std::int64_t{a.exponent} - b.exponent;
    const Wide small =
        shift_right_jam({b.significand >> 1, b.significand << 63}, static_cast<int>(std::min<std::int64_t>(gap, 128)));
    Wide r;
    if (a.negative == b.negative) {
        r.lo = big.lo + small.lo;
        r.hi = big.hi + small.hi + (r.lo < big.lo);
    } else {
        r.lo = big.lo - small.lo;
        r.hi = big.hi - small.hi - (big.lo < small.lo);
    }
    if (r.hi == 0 && r.lo == 0)
        return {false, 0, 0}; // x + (−x) is +0 when rounding to nearest
    const int shift = r.hi != 0 ? std::countl_zero(r.hi) : 64 + std::countl_zero(r.lo);
    r = shift_left(r, shift);
    return round_pack(a.negative, a.exponent + 1 - shift, r.hi, r.lo, 64);
}

double soft_to_double(SoftAccumulator a)
{
    const std::uint64_t sign = std::uint64_t{a.negative} << 63;
    if (a.significand == 0)
        return std::bit_cast<double>(sign);
    // Below 2^-1022 a double has fewer significant bits, one less per binade.
    const int precision = a.exponent >= -1022 ? 53 : 53 - std::min(-1022 - a.exponent, 54);
    const SoftAccumulator r = round_pack(a.negative, a.exponent, a.significand, 0, precision);
    if (r.significand == 0)
        return std::bit_cast<double>(sign);
    if (r.exponent > 1023)
        return std::bit_cast<double>(sign | 0x7FF0000000000000);
    if (r.exponent >= -1022) {
        const int biased = r.exponent + 1023;
        return std::bit_cast<double>(sign | static_cast<std::uint64_t>(biased) << 52 |
                                     ((r.significand >> 11) & ((std::uint64_t{1} << 52) - 1)));
    }
    // r is at least 2^-1074 here, so the shift is at most 63, as the
    // analyser cannot see through round_pack.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
    return std::bit_cast<double>(sign | r.significand >> (11 + (-1022 - r.exponent)));
}
