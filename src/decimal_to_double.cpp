#include "decimal.h"

#include <bit>
#include <cstdint>

#include "soft_accumulator.h"

namespace {

// An unsigned integer in 32-bit words, least significant first. 4,096 bits
// hold the largest number of a conversion: kept digits over a power of ten
// below 10^1126, less than 3,740 bits, shifted by 64.
constexpr int big_words = 128;

// Only the words in use are ever read or copied: a word past them is set
// before it is first used.
struct Big {
    std::uint32_t word[big_words];
    int size; // words in use: the highest is nonzero, or size is 0
};

void set_word(Big& b, std::uint32_t w)
{
    b.word[0] = w;
    b.size = w != 0;
}

// to = from, the words in use alone.
void copy(Big& to, const Big& from)
{
    for (int i = 0; i < from.size; ++i)
        to.word[i] = from.word[i];
    to.size = from.size;
}

// b × factor + addend.
void multiply_add(Big& b, std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (int i = 0; i < b.size; ++i) {
        carry += std::uint64_t{b.word[i]} * factor;
        b.word[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0)
        b.word[b.size++] = static_cast<std::uint32_t>(carry);
}

constexpr std::uint32_t powers_of_ten[] = {1,       10,        100,        1'000,       10'000,
                                           100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

void multiply_by_power_of_ten(Big& b, long long n)
{
    for (; n >= 9; n -= 9)
        multiply_add(b, 1'000'000'000, 0);
    multiply_add(b, powers_of_ten[n], 0);
}

int bit_length(const Big& b)
{
    return b.size == 0 ? 0 : 32 * b.size - std::countl_zero(b.word[b.size - 1]);
}

void shift_left(Big& b, int n)
{
    const int words = n / 32;
    const int bits = n % 32;
    b.word[b.size] = 0;
    for (int i = b.size; i >= 0; --i) {
        const std::uint32_t below = bits != 0 && i > 0 ? b.word[i - 1] >> (32 - bits) : 0;
        b.word[i + words] = (b.word[i] << bits) | below;
    }
    for (int i = 0; i < words; ++i)
        b.word[i] = 0;
    b.size += words + 1;
    while (b.size > 0 && b.word[b.size - 1] == 0)
        --b.size;
}

void halve(Big& b)
{
    for (int i = 0; i < b.size; ++i)
        b.word[i] = (b.word[i] >> 1) | (i + 1 < b.size ? b.word[i + 1] << 31 : 0);
    if (b.size > 0 && b.word[b.size - 1] == 0)
        --b.size;
}

bool less(const Big& a, const Big& b)
{
    if (a.size != b.size)
        return a.size < b.size;
    for (int i = a.size - 1; i >= 0; --i) {
        if (a.word[i] != b.word[i])
            return a.word[i] < b.word[i];
    }
    return false;
}

// a − b, for a ≥ b.
void subtract(Big& a, const Big& b)
{
    std::uint64_t borrow = 0;
    for (int i = 0; i < a.size; ++i) {
        const std::uint64_t difference = std::uint64_t{a.word[i]} - (i < b.size ? b.word[i] : 0) - borrow;
        a.word[i] = static_cast<std::uint32_t>(difference);
        borrow = difference >> 63;
    }
    while (a.size > 0 && a.word[a.size - 1] == 0)
        --a.size;
}

} // namespace

bool decimal_to_double(const decimal& d, double& x)
{
    // The sign is the top bit, set on the bits: no floating-point operation,
    // which a compiler flag could change (-fno-signed-zeros drops -0's sign).
    const std::uint64_t sign = d.negative ? std::uint64_t{1} << 63 : 0;
    if (d.digit_count == 0) {
        // Only zeros: no exponent can make them a range error.
        x = std::bit_cast<double>(sign);
        return true;
    }
    // The power of ten of the first digit: past 10^309 every value is too
    // large for a double, below 10^-325 every one rounds to zero.
    const long long exponent = d.power + d.digit_count - 1;
    if (exponent > 309 || exponent < -325)
        return false;

    // The value as numerator / denominator, exactly, the numerator's trailing
    // zeros (1.5000, 15000e-4) left to the power. A nonzero digit past the
    // kept ones lies strictly between two texts of kept_digits digits, as a
    // final 1 does; no rounding boundary of a double lies there.
    int digit_count = d.digit_count;
    long long power = d.power;
    for (; !d.dropped_nonzero && d.digits[digit_count - 1] == '0'; --digit_count)
        ++power;
    Big numerator;
    Big denominator;
    set_word(numerator, 0);
    set_word(denominator, 1);
    for (int i = 0; i < digit_count; i += 9) {
        const int count = digit_count - i < 9 ? digit_count - i : 9;
        std::uint32_t chunk = 0;
        for (int k = i; k < i + count; ++k)
            chunk = chunk * 10 + static_cast<std::uint32_t>(d.digits[k] - '0');
        multiply_add(numerator, powers_of_ten[count], chunk);
    }
    if (d.dropped_nonzero) {
        multiply_add(numerator, 10, 1);
        --power;
    }
    if (power >= 0)
        multiply_by_power_of_ten(numerator, power);
    else
        multiply_by_power_of_ten(denominator, -power);

    // Scaled by 2^scale, the quotient has 64 bits: its top 64 are the
    // significand, the remainder (and any lower bits) are jammed into bit 0,
    // and soft_to_double rounds it once, to nearest, ties to even.
    int scale = 63 - (bit_length(numerator) - bit_length(denominator));
    if (scale > 0)
        shift_left(numerator, scale);
    else
        shift_left(denominator, -scale);
    Big bit; // the denominator at the quotient's current bit
    copy(bit, denominator);
    shift_left(bit, 63);
    if (less(numerator, bit)) {
        shift_left(numerator, 1);
        ++scale;
    }
    std::uint64_t significand = 0;
    for (int i = 63; i >= 0 && numerator.size != 0; --i) {
        if (!less(numerator, bit)) {
            subtract(numerator, bit);
            significand |= std::uint64_t{1} << i;
        }
        halve(bit);
    }
    significand |= numerator.size != 0;
    const auto bits = std::bit_cast<std::uint64_t>(soft_to_double({false, 63 - scale, significand}));
    // A range error: an overflow to infinity (all exponent bits set), or
    // nonzero digits that round to zero. A subnormal result is read.
    constexpr std::uint64_t infinity = 0x7FF0000000000000;
    if (bits == infinity || bits == 0)
        return false;
    x = std::bit_cast<double>(sign | bits);
    return true;
}
