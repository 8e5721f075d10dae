// The partial sums against values worked out exactly by hand.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>

#include "case_name.h"
#include "double_bits.h"
#include "sum.h"

namespace {

struct SumCase {
    const char* name;
    int count;
    DoubleBits x[4];
    DoubleBits expected; // the exact sum, rounded once to double
};

void PrintTo(const SumCase& c, std::ostream* os)
{
    *os << c.name;
}

Accumulator call_sum(const SumCase& c)
{
    switch (c.count) {
    case 0: return sum();
    case 1: return sum(c.x[0].value());
    case 2: return sum(c.x[0].value(), c.x[1].value());
    case 3: return sum(c.x[0].value(), c.x[1].value(), c.x[2].value());
    default: return sum(c.x[0].value(), c.x[1].value(), c.x[2].value(), c.x[3].value());
    }
}

constexpr double m = DBL_MAX; // 2^1024 - 2^971

class SumTable : public testing::TestWithParam<SumCase> {};

TEST_P(SumTable, RoundsOnce)
{
    const SumCase& c = GetParam();
    const double got = to_double(call_sum(c));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), c.expected.bits)
        << c.name << ": got " << got << ", want " << c.expected;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SumTable,
    testing::Values(
        SumCase{"none is positive zero", 0, {}, 0.0},
        SumCase{"one keeps negative zero", 1, {-0.0}, -0.0},
        SumCase{"one keeps the least subnormal", 1, {0x1p-1074}, 0x1p-1074},
        SumCase{"one keeps the largest double", 1, {-m}, -m},
        SumCase{"one keeps a plain number", 1, {1.5}, 1.5},
        SumCase{"the typical run", 4, {1.5, 2, 3.25, 4}, 10.75},
        SumCase{"-0 + +0 is +0", 2, {-0.0, 0.0}, 0.0},
        SumCase{"+0 + -0 is +0", 2, {0.0, -0.0}, 0.0},
        SumCase{"-0 + -0 is -0", 2, {-0.0, -0.0}, -0.0},
        SumCase{"x + -x is +0", 2, {1.5, -1.5}, 0.0},
        SumCase{"cancellation keeps 1", 3, {1e16, 1, -1e16}, 1},
        SumCase{"cancellation keeps 1 + 1", 4, {1e16, 1, 1, -1e16}, 2},
        SumCase{"cancellation keeps 3", 3, {3, 1e16, -1e16}, 3},
        SumCase{"multiples of 8 near 1e20", 3, {1e20, 1234.5678, -1e20}, 1232},
        SumCase{"0.1 + 0.2 - 0.3 is 2^-55", 3, {0.1, 0.2, -0.3}, 0x1p-55},
        SumCase{"a partial sum beyond double", 3, {1e308, 1e308, -1e308}, 1e308},
        SumCase{"partials beyond double cancel", 4, {-1.7e308, -1.7e308, 1.7e308, 1.7e308}, 0.0},
        SumCase{"1e308 + 1e308 is inf", 2, {1e308, 1e308}, inf},
        SumCase{"below the midpoint stays m", 2, {m, 0x1p969}, m},
        SumCase{"the midpoint rounds to inf", 2, {m, 0x1p970}, inf},
        SumCase{"just below midpoint rounds up", 2, {m, 0x1p970 - 0x1p917}, inf},
        SumCase{"negative midpoint is -inf", 2, {-m, -0x1p970}, -inf},
        SumCase{"two roundings give 1", 2, {1, 0x1p-53 + 0x1p-105}, 1},
        SumCase{"subnormals add exactly", 2, {0x1p-1074, 0x1p-1073}, 0x3p-1074},
        SumCase{"strictly left to right", 3, {0x1p64, 1, -0x1p64}, 0.0},
        // 2^64 + 1 is a tie, to 2^64. With the last two swapped the first
        // gives 0; in pairs, (a + b) + (c + d), the second gives 1; right to
        // left, each gives 2.
        SumCase{"four terms left to right", 4, {0x1p64, 1, -0x1p64, 1}, 1},
        SumCase{"four terms not in pairs", 4, {0x1p64, 1, 1, -0x1p64}, 0},
        // 1 + 2^-62 is exact. With -2^65 it is -(2^65 - 1 - 2^-62), 65 places
        // below, just short of the tie at 2^65 - 1 between 2^65 - 2 and 2^65
        // (a unit is 2 there): it rounds to -(2^65 - 2), and 2^65 more gives
        // 2. Without the 2^-62, shifted out, it is a tie, to the even 2^65.
        SumCase{"a bit 65 places out decides", 4, {1, 0x1p-62, -0x1p65, 0x1p65}, 2},
        SumCase{"two bits 65 places out decide", 4, {1, 0x1.8p-62, -0x1p65, 0x1p65}, 2},
        SumCase{"bits 65 and 67 below decide", 4, {1, 0x1.4p-61, -0x1p65, 0x1p65}, 2},
        // 1 + 3 * 2^-63, exact, under 2^64: 64 places below, a unit is 2, and
        // 1 + 3 * 2^-63 is just over half of it, so the sum rounds up to
        // 2^64 + 2.
        SumCase{"bits 64 places below decide", 4, {1, 0x1.8p-62, 0x1p64, -0x1p64}, 2},
        // Exact cancellations that leave only bits below the top 64 of the
        // 128-bit sum: 3 * 2^-63 has its leading bit 63 places below 2's,
        // 2^-64 64 places below 1's; each sum is exact.
        SumCase{"cancelling leaves 63 below", 3, {2, -0x1.8p-62, -2}, -0x1.8p-62},
        SumCase{"cancel to 63 below then 0", 4, {2, -0x1.8p-62, -2, 0x1.8p-62}, 0},
        SumCase{"cancelling leaves 64 below", 3, {1, -0x1p-64, -1}, -0x1p-64},
        SumCase{"cancel to 64 below then 0", 4, {1, -0x1p-64, -1, 0x1p-64}, 0}),
    [](const auto& info) { return case_name(info.param.name); });
// clang-format on

} // namespace
