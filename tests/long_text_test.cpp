// Number texts of 10^5 and 10^6 digits at a rounding midpoint between two
// doubles, and one unit in the last digit above and below it. The midpoint's
// exact decimal expansion is worked out here in big-integer arithmetic.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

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

// The exact decimal text of the midpoint between a > 0 and the next double up.
std::string midpoint(double a)
{
    int exponent;
    const double fraction = std::frexp(a, &exponent); // a = fraction × 2^exponent
    // a = m × 2^e with m a 53-bit integer (fewer for subnormals); the
    // midpoint is (2m + 1) × 2^(e − 1).
    int e = std::max(exponent - 53, -1074);
    const std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(fraction, exponent - e));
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
    double below; // the double under the midpoint; the one above is the next
};

void PrintTo(const Midpoint& m, std::ostream* os)
{
    *os << m.name;
}

// What reading the text gives: the double, or +infinity for a range error.
double read(const std::string& text)
{
    std::istringstream in(text);
    double x = 0;
    read_number(in, x);
    EXPECT_TRUE(in.eof());
    return in.fail() ? INFINITY : x;
}

bool even(double x)
{
    return (std::bit_cast<std::uint64_t>(x) & 1) == 0;
}

class LongTexts : public testing::TestWithParam<Midpoint> {};

TEST_P(LongTexts, RoundAtTheMidpointAndOneUnitAway)
{
    const double below = GetParam().below;
    const double above = std::nextafter(below, INFINITY);
    const std::string mid = midpoint(below);
    for (std::size_t length : {100'000u, 1'000'000u}) {
        ASSERT_LT(mid.size(), length);
        const std::string at = mid + std::string(length - mid.size(), '0');
        std::string over = at;
        over.back() = '1';
        EXPECT_EQ(read(at), even(below) ? below : above) << length << " digits at the midpoint";
        EXPECT_EQ(read(over), above) << length << " digits one unit above";
        EXPECT_EQ(read(one_unit_below(at)), below) << length << " digits one unit below";
        EXPECT_EQ(read("-" + over), std::isinf(above) ? INFINITY : -above) << length << " digits, negative";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Doubles, LongTexts,
    testing::Values(Midpoint{"one", 1.0}, Midpoint{"odd_above_one", 1 + 0x1p-52},
                    Midpoint{"smallest_subnormal", 0x1p-1074}, Midpoint{"largest_subnormal", 0x0.fffffffffffffp-1022},
                    Midpoint{"smallest_normal", DBL_MIN}, Midpoint{"odd_near_2_60", 0x1.23456789abcdfp60},
                    Midpoint{"a_tenth", 0.1}, Midpoint{"largest_double", DBL_MAX}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LongTexts, MidpointTextIsExact)
{
    // Worked by hand: 1 + 2^-53 and 1.5 × 2^-1074 (its digits start 7.41098468761869...e-324).
    EXPECT_EQ(midpoint(1.0), "1.00000000000000011102230246251565404236316680908203125");
    EXPECT_EQ(midpoint(0x1p-1074).substr(0, 340).find("0.0000000000"), 0u);
    EXPECT_EQ(midpoint(0x1p-1074).substr(325, 15), "741098468761869");
}

} // namespace
