// write_rounding_texts COUNT FILE: finds COUNT number texts, digits × 10^e
// and digits / 10^e (digits from 1 to 2^53, e from 1 to 22), whose value
// rounded first to a 64-bit significand and then to 53 bits is not the double
// that one rounding to 53 bits gives: the texts that a conversion doing its
// arithmetic in the x87's extended format gets one unit wrong. The two
// halves catch different converters: libstdc++'s from_chars on the x87
// multiplies short texts by an exact power of ten and misreads only the
// texts that multiply (e of 0 or more); the texts that divide are there for
// converters that divide by one. Writes each
// with its correctly rounded double, one line a text:
//   DIGITSe[-]E BITS
// BITS as the 16 hex digits of the double. The values are worked out in
// integers; where this machine's double arithmetic rounds once (its
// FLT_EVAL_METHOD is 0), each answer is also checked against one hardware
// multiplication or division, and a disagreement stops the program.
#include <cfloat>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// A 128-bit magnitude in two words, hi × 2^64 + lo.
struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

U128 multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a_lo = a & 0xFFFFFFFF, a_hi = a >> 32, b_lo = b & 0xFFFFFFFF, b_hi = b >> 32;
    const std::uint64_t low = a_lo * b_lo;
    const std::uint64_t middle1 = a_hi * b_lo;
    const std::uint64_t middle2 = a_lo * b_hi;
    const std::uint64_t carry = ((low >> 32) + (middle1 & 0xFFFFFFFF) + (middle2 & 0xFFFFFFFF)) >> 32;
    return {a_hi * b_hi + (middle1 >> 32) + (middle2 >> 32) + carry, a * b};
}

int bit_length(std::uint64_t x)
{
    int n = 0;
    for (; x != 0; x >>= 1)
        ++n;
    return n;
}

int bit_length(U128 x)
{
    return x.hi != 0 ? 64 + bit_length(x.hi) : bit_length(x.lo);
}

// n × 2^shift, n below 2^128 - shift.
U128 shift_left(U128 n, int shift)
{
    if (shift == 0)
        return n;
    if (shift >= 64)
        return {n.lo << (shift - 64), 0};
    return {(n.hi << shift) | (n.lo >> (64 - shift)), n.lo << shift};
}

// n / divisor and whether it leaves a remainder, divisor below 2^56: eight
// bits at a time, so that the remainder and the next byte fit in a word.
U128 divide(U128 n, std::uint64_t divisor, bool& inexact)
{
    U128 q = {0, 0};
    std::uint64_t remainder = 0;
    for (int bit = 120; bit >= 0; bit -= 8) {
        const std::uint64_t byte = (bit >= 64 ? n.hi >> (bit - 64) : n.lo >> bit) & 0xFF;
        remainder = remainder << 8 | byte;
        q = shift_left(q, 8);
        q.lo |= remainder / divisor;
        remainder %= divisor;
    }
    inexact = remainder != 0;
    return q;
}

// An exact value's first 66 bits: top × 4 + guard × 2 + sticky, with top the
// first 64 bits, guard the 65th and sticky whether anything after it is
// nonzero, so that value = (top + guard / 2 + a little more if sticky) ×
// 2^exponent.
struct Bits66 {
    std::uint64_t top;
    bool guard;
    bool sticky;
    int exponent;
};

// n × 2^exponent, plus something below n's last bit if inexact.
Bits66 first_66_bits(U128 n, int exponent, bool inexact)
{
    const int length = bit_length(n);
    if (length <= 66) {
        n = shift_left(n, 66 - length);
        exponent -= 66 - length;
    } else {
        const int drop = length - 66;
        // drop is at most 62 here: n has at most 128 bits.
        inexact |= (n.lo & ((std::uint64_t{1} << drop) - 1)) != 0;
        n = {n.hi >> drop, (n.lo >> drop) | (n.hi << (64 - drop))};
        exponent += drop;
    }
    return {(n.hi << 62) | (n.lo >> 2), ((n.lo >> 1) & 1) != 0, (n.lo & 1) != 0 || inexact, exponent + 2};
}

// A double's bits from a 53-bit significand (possibly carried to 2^53) and
// its exponent: value = significand × 2^exponent, always a normal double here.
std::uint64_t pack(std::uint64_t significand, int exponent)
{
    if (significand >> 53) {
        significand >>= 1;
        ++exponent;
    }
    return static_cast<std::uint64_t>(exponent + 52 + 1023) << 52 | (significand & ((std::uint64_t{1} << 52) - 1));
}

// Rounded once to 53 bits, to nearest, ties to even.
std::uint64_t round_once(const Bits66& b)
{
    const std::uint64_t significand = b.top >> 11;
    const std::uint64_t rest = (b.top & 0x7FF) << 2 | std::uint64_t{b.guard} << 1 | std::uint64_t{b.sticky};
    const std::uint64_t half = std::uint64_t{1} << 12;
    const bool up = rest > half || (rest == half && (significand & 1));
    return pack(significand + up, b.exponent + 11);
}

// Rounded to 64 bits, then that rounded to 53 bits, each to nearest, ties to even.
std::uint64_t round_twice(const Bits66& b)
{
    std::uint64_t top = b.top;
    int exponent = b.exponent;
    if (b.guard && (b.sticky || (top & 1))) {
        if (++top == 0) {
            top = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return round_once({top, false, false, exponent});
}

// Where double arithmetic rounds once, the hardware's answer for the text.
bool hardware_agrees(std::uint64_t digits, int e, bool divide_by_power, std::uint64_t bits)
{
#if FLT_EVAL_METHOD == 0
    volatile double power = 1;
    for (int i = 0; i < e; ++i)
        power = power * 10; // exact: 10^22 = 2^22 × 5^22, and 5^22 < 2^53
    volatile double x = static_cast<double>(digits);
    volatile double result = divide_by_power ? x / power : x * power;
    const double value = result;
    std::uint64_t hardware;
    std::memcpy(&hardware, &value, sizeof hardware);
    return hardware == bits;
#else
    (void)digits, (void)e, (void)divide_by_power, (void)bits;
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 1;
    const long count = std::atol(argv[1]);
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out)
        return 1;
    std::uint64_t five_to[23] = {1};
    for (int e = 1; e <= 22; ++e)
        five_to[e] = five_to[e - 1] * 5;

    std::mt19937_64 random(20261215);
    long found = 0;
    while (found < count) {
        // Digits of every length, some ending in zeros (a text may then be
        // written with fewer digits and a larger power).
        std::uint64_t digits = (random() >> 11) >> (random() % 53);
        if (random() % 4 == 0) {
            for (int zeros = static_cast<int>(random() % 8); zeros > 0 && digits <= UINT64_C(0x20000000000000) / 10;
                 --zeros)
                digits *= 10;
        }
        if (digits == 0 || digits > UINT64_C(0x20000000000000))
            continue;
        const int e = 1 + static_cast<int>(random() % 22);
        const bool divide_by_power = found % 2 == 1; // as many of each
        // 10^e = 5^e × 2^e: the power of two only moves the exponent.
        Bits66 exact;
        if (!divide_by_power) {
            exact = first_66_bits(multiply(digits, five_to[e]), e, false);
        } else {
            // digits × 2^(118 − length) / 5^e keeps at least 66 bits.
            const int shift = 118 - bit_length(digits);
            bool inexact = false;
            const U128 quotient = divide(shift_left({0, digits}, shift), five_to[e], inexact);
            exact = first_66_bits(quotient, -shift - e, inexact);
        }
        const std::uint64_t once = round_once(exact);
        if (once == round_twice(exact))
            continue;
        if (!hardware_agrees(digits, e, divide_by_power, once)) {
            std::fprintf(stderr, "%" PRIu64 "e%s%d: integers and hardware disagree\n", digits,
                         divide_by_power ? "-" : "", e);
            return 1;
        }
        std::fprintf(out, "%" PRIu64 "e%s%d %016" PRIx64 "\n", digits, divide_by_power ? "-" : "", e, once);
        ++found;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
