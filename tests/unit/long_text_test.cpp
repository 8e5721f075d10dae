// Number texts of 10^5 and 10^6 digits at a rounding midpoint between two
// doubles (or between zero and the smallest one), and one unit in the last
// digit above and below it. The midpoint's exact decimal expansion is worked
// out here in big-integer arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "double_bits.h"
#include "number_text.h"

namespace {

// A nonnegative integer in base 10^9, least significant limb first.
using Big = std::vector<std::uint32_t>;

void multiply(Big& n, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint64_t v = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(v % 1'000'000'000);
        carry = v / 1'000'000'000;
    }
    if (carry)
        n.push_back(static_cast<std::uint32_t>(carry));
}

std::string decimal(const Big& n)
{
    std::string text = std::to_string(n.back());
    for (std::size_t i = n.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(n[i]);
        text += std::string(9 - limb.size(), '0') + limb;
    }
    return text;
}

// The exact decimal text of the midpoint between the double of `bits` (not
// negative, the largest at most) and the next one up, worked out from the bits:
// no floating-point operation, which the flags that the tests are built
// with could change (-ffast-math flushes subnormals to zero).
std::string midpoint(std::uint64_t bits)
{
    // The double is m × 2^e, m of 53 bits with the implicit one, or of fewer
    // for a subnormal or zero (biased exponent 0, e = -1074); the midpoint
    // is (2m + 1) × 2^(e − 1).
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    int e = std::max(biased, 1) - 1075;
    const std::uint64_t odd = 2 * m + 1;
    Big n = {static_cast<std::uint32_t>(odd % 1'000'000'000),
             static_cast<std::uint32_t>(odd / 1'000'000'000 % 1'000'000'000),
             static_cast<std::uint32_t>(odd / 1'000'000'000'000'000'000)};
    while (n.size() > 1 && n.back() == 0)
        n.pop_back();
    --e;
    if (e >= 0) {
        for (int i = 0; i < e; ++i)
            multiply(n, 2);
        return decimal(n) + ".";
    }
    // (2m + 1) × 2^e = (2m + 1) × 5^-e / 10^-e
    for (int i = 0; i < -e; ++i)
        multiply(n, 5);
    std::string digits = decimal(n);
    const std::size_t after = static_cast<std::size_t>(-e);
    if (digits.size() <= after)
        digits.insert(0, after + 1 - digits.size(), '0');
    return digits.insert(digits.size() - after, ".");
}

// text − one unit in its last digit (its last digit is 0, so it is not 0).
std::string one_unit_below(std::string text)
{
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.')
            continue;
        if (text[i] != '0') {
            --text[i];
            break;
        }
        text[i] = '9';
    }
    return text;
}

struct Midpoint {
    const char* name;
    DoubleBits below; // the double under the midpoint; the one above is the next
};

void PrintTo(const Midpoint& m, std::ostream* os)
{
    *os << m.name;
}

constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;
constexpr std::uint64_t range_error = ~std::uint64_t{0}; // the bits of no double that a read stores

// What reading the text gives: the double's bits, or range_error.
std::uint64_t read(const std::string& text)
{
    std::istringstream in(text);
    double x = 0;
    read_number(in, x);
    EXPECT_TRUE(in.eof());
    return in.fail() ? range_error : std::bit_cast<std::uint64_t>(x);
}

// What a text reads as whose value rounds to the double of `bits`: a value
// that rounds to zero or to an infinity is a range error.
std::uint64_t reads_as(std::uint64_t bits)
{
    const std::uint64_t magnitude = bits & ~sign_bit;
    return magnitude == 0 || magnitude == infinity_bits ? range_error : bits;
}

class LongTexts : public testing::TestWithParam<Midpoint> {};

TEST_P(LongTexts, RoundNearMidpoints)
{
    // The positive doubles are in the order of their bits, the largest one's
    // next being the infinity.
    const std::uint64_t below = GetParam().below.bits;
    const std::uint64_t above = below + 1;
    const std::uint64_t even = below % 2 == 0 ? below : above;
    const std::string mid = midpoint(below);
    for (std::size_t length : {100'000u, 1'000'000u}) {
        ASSERT_LT(mid.size(), length);
        const std::string at = mid + std::string(length - mid.size(), '0');
        std::string over = at;
        over.back() = '1';
        EXPECT_EQ(read(at), reads_as(even)) << length << " digits at the midpoint";
        EXPECT_EQ(read(over), reads_as(above)) << length << " digits one unit above";
        std::string inside = at; // a nonzero digit far past the kept ones, zeros after it
        inside[length / 2] = '1';
        EXPECT_EQ(read(inside), reads_as(above)) << length << " digits, a nonzero one among the zeros";
        EXPECT_EQ(read(one_unit_below(at)), reads_as(below)) << length << " digits one unit below";
        EXPECT_EQ(read("-" + over), reads_as(sign_bit | above)) << length << " digits, negative";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Doubles, LongTexts,
    testing::Values(Midpoint{"zero", 0.0}, Midpoint{"one", 1.0}, Midpoint{"odd_above_one", 1 + 0x1p-52},
                    Midpoint{"smallest_subnormal", 0x1p-1074}, Midpoint{"largest_subnormal", 0x0.fffffffffffffp-1022},
                    Midpoint{"smallest_normal", DBL_MIN}, Midpoint{"odd_near_2_60", 0x1.23456789abcdfp60},
                    Midpoint{"a_tenth", 0.1}, Midpoint{"largest_double", DBL_MAX}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LongTexts, MidpointTextIsExact)
{
    // Worked by hand: 1 + 2^-53, 1.5 × 2^-1074 (its digits start
    // 7.41098468761869...e-324) and 2^-1075, half the smallest subnormal
    // (2.47032822920623...e-324).
    EXPECT_EQ(midpoint(DoubleBits(1.0).bits), "1.00000000000000011102230246251565404236316680908203125");
    EXPECT_EQ(midpoint(1).substr(0, 340).find("0.0000000000"), 0u);
    EXPECT_EQ(midpoint(1).substr(325, 15), "741098468761869");
    EXPECT_EQ(midpoint(0).substr(325, 15), "247032822920623");
}

} // namespace
