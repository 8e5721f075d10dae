// Reading and writing the number text.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "case_name.h"
#include "double_bits.h"
#include "number_text.h"

namespace {

// No row of the read table parses to 42, so finding it in x afterwards shows that nothing was
// stored. It is constexpr because the consteval constructor of DoubleBits takes constants only.
constexpr double untouched = 42.0; // what x holds before a read

// The two stream flags in every combination: end of input reached or not, and read failed or not.
// "1e400 2" is failed, since a blank follows the number, while "-1e400" is ended_failed.
enum State { good, ended, failed, ended_failed };

// An input: head, then `zeros` zeros, then tail, made when its test runs,
// so that every test program's start does not make millions of bytes.
struct Input {
    std::string head;
    std::size_t zeros = 0;
    std::string tail;
    // The one-argument constructors are implicit so that a row can begin with a bare literal. With
    // the std::string one alone, a literal would need two user-defined conversions, which the
    // language does not chain.
    Input(const char* text) : head(text) {}
    // Carries text with a NUL inside, such as std::string("\0 1", 3), which a const char* would
    // cut short at the NUL.
    Input(std::string text) : head(std::move(text)) {}
    Input(const char* head, std::size_t zeros, const char* tail) : head(head), zeros(zeros), tail(tail) {}
    // With `shown` zeros at most: enough for a case's name and a failure.
    std::string text(std::size_t shown = SIZE_MAX) const
    {
        // The default SIZE_MAX leaves the count as it is, giving the whole input. With shown at
        // 20, a case of 3'000'000 zeros becomes its head, 20 zeros and its tail.
        return head + std::string(std::min(zeros, shown), '0') + tail;
    }
};

// For example, "0." with 200'000 zeros and "1e200001" is 10^-200001 × 10^200001, which is 1.
Input with_zeros(const char* head, std::size_t zeros, const char* tail)
{
    return {head, zeros, tail};
}

// One read and everything it must leave behind: the value, the unread characters and the stream's
// flags. For "1e400 2" x stays untouched, " 2" is still in the buffer and the state is failed.
struct ReadCase {
    Input input;
    DoubleBits expected; // untouched when the read must not store
    // Shows how far a read consumed, which the value alone can't: "1e 2" gives 1 and leaves " 2",
    // so the e without digits has been taken too.
    std::string rest;    // the input left unread
    State state;
};

// GoogleTest finds this by argument-dependent lookup when it describes a case. The zeros are cut
// to 20, so that a failure does not print millions of characters.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.input.text(20));
    if (c.input.zeros > 20)
        *os << " (" << c.input.zeros << " zeros in all)";
}

// Reads the stream's buffer directly, so the flags of the stream neither stop it nor are changed
// by it. It uses up what it returns: a second call would give an empty string.
std::string rest_of(std::istream& in)
{
    return {std::istreambuf_iterator<char>(in.rdbuf()), std::istreambuf_iterator<char>()};
}

// fail() is also true when badbit is set, so a broken stream counts as failed here. Call it before
// clear(), which wipes the flags it looks at.
State state_of(const std::istream& in)
{
    if (in.eof())
        return in.fail() ? ended_failed : ended;
    return in.fail() ? failed : good;
}

class ReadTable : public testing::TestWithParam<ReadCase> {};

// Each row gets a fresh stream and a fresh x, so no case depends on another.
TEST_P(ReadTable, Reads)
{
    const ReadCase& c = GetParam();
    std::istringstream in(c.input.text());
    double x = untouched;
    read_number(in, x);
    // Compares bits because == takes -0.0 and 0.0 for equal, and the rows for "-0" and "-0.000e-5"
    // must keep the sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(x), c.expected.bits) << "got " << x << ", want " << c.expected;
    // The flags are checked first, as the clear() that follows resets them.
    EXPECT_EQ(state_of(in), c.state);
    in.clear();
    EXPECT_EQ(rest_of(in), c.rest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pattern, ReadTable,
    testing::Values(
        ReadCase{"1.5 2", 1.5, " 2", good},
        ReadCase{" \t\n\v\f\r7x", 7, "x", good},
        ReadCase{"", untouched, "", ended_failed},
        ReadCase{" \n\n ", untouched, "", ended_failed},
        ReadCase{"abc", untouched, "abc", failed},
        ReadCase{"1,5", 1, ",5", good},
        ReadCase{"1.5.3", 1.5, ".3", good},
        ReadCase{".3 ", 0.3, " ", good},
        ReadCase{"1-2", 1, "-2", good},
        ReadCase{"-2+3", -2, "+3", good},
        ReadCase{"+3", 3, "", ended},
        ReadCase{"1e 2", 1, " 2", good},
        ReadCase{"1e", 1, "", ended},
        ReadCase{"1E+", 1, "", ended},
        ReadCase{"1e-x", 1, "x", good},
        ReadCase{"1e+-5", 1, "-5", good},
        ReadCase{"1e5.3", 1e5, ".3", good},
        ReadCase{"1.e5", 1e5, "", ended},
        ReadCase{"-1.5E-3;", -1.5e-3, ";", good},
        ReadCase{"--1", untouched, "-1", failed},
        ReadCase{"-", untouched, "", ended_failed},
        ReadCase{".", untouched, "", ended_failed},
        ReadCase{"-. 1", untouched, " 1", failed},
        ReadCase{".e5", untouched, "e5", failed},
        ReadCase{"e5", untouched, "e5", failed},
        ReadCase{"007", 7, "", ended},
        ReadCase{"0x1A", 0, "x1A", good},
        ReadCase{"inf", untouched, "inf", failed},
        ReadCase{"nan", untouched, "nan", failed},
        ReadCase{"1e400 2", untouched, " 2", failed},
        ReadCase{"-1e400", untouched, "", ended_failed},
        ReadCase{"1e-400", untouched, "", ended_failed},
        ReadCase{"2e-324", untouched, "", ended_failed},
        ReadCase{"3e-324", 0x1p-1074, "", ended},
        ReadCase{"4.94066e-324", 0x1p-1074, "", ended},
        ReadCase{"2.22507e-308", 0x0.ffffe2e8159d0p-1022, "", ended},
        ReadCase{"1.79769e+308", 0x1.ffffc57ca82aep+1023, "", ended},
        ReadCase{"6.514369946051e25", 0x1.af15b831082e7p+85, "", ended},
        ReadCase{"-0", -0.0, "", ended},
        ReadCase{"-0.000e-5", -0.0, "", ended},
        ReadCase{"0e999999999999999999999", 0.0, "", ended},
        ReadCase{"1e999999999999999999999", untouched, "", ended_failed},
        ReadCase{"1e-99999999999999999999", untouched, "", ended_failed},
        ReadCase{with_zeros("1", 1000, ""), untouched, "", ended_failed},
        ReadCase{with_zeros("0.", 1000, "5"), untouched, "", ended_failed},
        ReadCase{with_zeros("1.", 1000, " "), 1, " ", good},
        // 1 + 10^-1001: the kept digits end in zeros, a dropped one is not zero.
        ReadCase{with_zeros("1.", 1000, "1"), 1, "", ended},
        // Long runs of zeros balanced by the exponent, whatever their length.
        ReadCase{with_zeros("0.", 200'000, "1e200001"), 1, "", ended},
        ReadCase{with_zeros("1", 100'001, "e-100001"), 1, "", ended},
        ReadCase{with_zeros("-0.", 3'000'000, "25E+3000001 "), -2.5, " ", good},
        ReadCase{with_zeros("2", 3'000'000, "e-3000001"), 0.2, "", ended},
        ReadCase{with_zeros("0.", 3'000'000, "17e3000309"), 1.7e308, "", ended},
        ReadCase{with_zeros("0.", 3'000'000, "17e3000310"), untouched, "", ended_failed},
        ReadCase{"\xc2\xa0" "1", untouched, "\xc2\xa0" "1", failed},
        ReadCase{std::string("\0 1", 3), untouched, std::string("\0 1", 3), failed}),
    [](const auto& info) { return case_name(info.param.input.text(30)); });
// clang-format on

TEST(ReadNumber, ChainStopsAtTheFourthNumber)
{
    // The blank and the 5 after the fourth number keep the last read from reaching the end, so the
    // stream must still be good.
    std::istringstream in("1 2 3 4 5");
    double x[4] = {};
    // Each call returns the stream for the call around it, so the innermost runs first and fills
    // x[0]. The array starts at zeros, and a sum of 10 = 1 + 2 + 3 + 4 needs the numbers to have
    // arrived.
    read_number(read_number(read_number(read_number(in, x[0]), x[1]), x[2]), x[3]);
    EXPECT_EQ(x[0] + x[1] + x[2] + x[3], 10);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(rest_of(in), " 5");
}

TEST(ReadNumber, ChainDoesNothingOnceFailed)
{
    // The second read fails at the x. The third is then handed a failed stream and must neither
    // store nor consume, although a 3 is waiting.
    std::istringstream in("1 x 3");
    double x[3] = {untouched, untouched, untouched};
    read_number(read_number(read_number(in, x[0]), x[1]), x[2]);
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(x[1], untouched);
    EXPECT_EQ(x[2], untouched);
    in.clear();
    // The blank before the x is gone, skipped by the read that failed; the x itself stays.
    EXPECT_EQ(rest_of(in), "x 3");
}

// Counts the flushes that reach it.
struct FlushCounter : std::stringbuf {
    int flushes = 0;
    // std::ostream::flush() ends up here through pubsync(). Returning 0 reports success; -1 would
    // set badbit on the stream.
    int sync() override
    {
        ++flushes;
        return 0;
    }
};

TEST(ReadNumber, FlushesTheTiedStreamBeforeReading)
{
    // The order of declaration matters: out points to counter, and in to out, so each must be
    // destroyed before what it points to.
    FlushCounter counter;
    std::ostream out(&counter);
    std::istringstream in("1 2");
    in.tie(&out);
    double x = 0;
    read_number(in, x);
    EXPECT_EQ(counter.flushes, 1);
    // The first read stopped at the blank, so the stream is still good and this one must flush
    // again.
    read_number(in, x);
    EXPECT_EQ(counter.flushes, 2);
}

// The two texts differ only where the exponent has fewer than three digits: 1234565 gives
// 1.23456e+006 and 1.23456e+06, but 1e100 gives 1e+100 in both. 1234565 is also a tie at six
// digits, which goes to the even 6.
struct WriteCase {
    DoubleBits x;
    const char* three; // exponent padded to three digits
    const char* two;   // padded to two
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.three;
}

std::string format(double x, int width)
{
    // The string is built from the buffer and what format_number returns, so it does not rely on a
    // terminating NUL.
    char text[number_text_size];
    return std::string(text, format_number(text, x, width));
}

// The shortest text that reads as x, which names its case.
std::string shortest(double x)
{
    // The shortest form of a double takes 24 characters at most, as in -2.2250738585072014e-308.
    // to_chars writes no NUL, so its ptr marks the end.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

class WriteTable : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteTable, Writes)
{
    const WriteCase& c = GetParam();
    // Both widths are passed explicitly, so the environment variable that ExponentWidth sets plays
    // no part here.
    EXPECT_EQ(format(c.x.value(), 3), c.three);
    EXPECT_EQ(format(c.x.value(), 2), c.two);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Layout, WriteTable,
    testing::Values(
        WriteCase{0.0, "0", "0"},
        WriteCase{-0.0, "-0", "-0"},
        WriteCase{inf, "inf", "inf"},
        WriteCase{-inf, "-inf", "-inf"},
        WriteCase{1.5, "1.5", "1.5"},
        WriteCase{-3.5, "-3.5", "-3.5"},
        WriteCase{100, "100", "100"},
        WriteCase{123456, "123456", "123456"},
        WriteCase{1234565, "1.23456e+006", "1.23456e+06"},
        WriteCase{1234567, "1.23457e+006", "1.23457e+06"},
        WriteCase{123456.5, "123456", "123456"},
        WriteCase{123457.5, "123458", "123458"},
        WriteCase{999999.5, "1e+006", "1e+06"},
        WriteCase{1000001, "1e+006", "1e+06"},
        WriteCase{0.0001, "0.0001", "0.0001"},
        WriteCase{0.000123457, "0.000123457", "0.000123457"},
        WriteCase{-0.00001, "-1e-005", "-1e-05"},
        WriteCase{1e16, "1e+016", "1e+16"},
        WriteCase{0x1p-55, "2.77556e-017", "2.77556e-17"},
        WriteCase{1e100, "1e+100", "1e+100"},
        WriteCase{DBL_MAX, "1.79769e+308", "1.79769e+308"},
        WriteCase{-0x1p-1074, "-4.94066e-324", "-4.94066e-324"}),
    [](const auto& info) { return case_name(shortest(info.param.x.value())); });
// clang-format on

// The target's own printf (glibc's, MinGW-w64's or wasi-libc's) lays out the
// same six digits with %g, with an exponent of at least two digits; its
// digits come from its own conversion, not from to_chars.
std::string reference(double x, int width)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", x);
    // Null when %g chose the fixed notation, which has no exponent to pad.
    char* e = std::strchr(text, 'e');
    // A length of 4 means a two-digit exponent, such as e+06. One like e+100 has length 5 and is
    // already three digits wide.
    if (width == 3 && e && std::strlen(e) == 4) {
        // Moves the two digits and the NUL one place right, then puts a 0 in the gap: e+06 becomes
        // e+006. The ranges overlap, hence memmove.
        std::memmove(e + 3, e + 2, 3);
        e[2] = '0';
    }
    return text;
}

TEST(FormatNumber, MatchesPrintfOverRandomDoubles)
{
    // The fixed seed makes a failing run repeatable with the same build.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> near_one(0.5, 2.0);
    int mismatches = 0;
    // Gives up after about ten mismatches, so that a systematic error does not flood the log.
    for (int i = 0; i < 1'000'000 && mismatches < 10; ++i) {
        double x;
        // Even rounds take raw bits, which spread over the whole range of exponents. Odd rounds
        // divide an integer from 5'000'000 to 20'000'000 by a power of ten from 10^-12 to 10^17,
        // so seven or eight digits have to be cut to six.
        if (i % 2 == 0) {
            const std::uint64_t bits = random();
            // Not an infinity or a NaN, known from the bits: -ffinite-math-only
            // folds std::isfinite to true.
            if ((bits >> 52 & 0x7FF) == 0x7FF)
                continue;
            std::memcpy(&x, &bits, sizeof x);
        } else {
            // Short decimals, where six-digit ties and carries happen.
            x = std::round(near_one(random) * 1e7) / std::pow(10.0, static_cast<int>(random() % 30) - 12);
        }
        for (int width : {2, 3}) {
            const std::string want = reference(x, width);
            const std::string got = format(x, width);
            if (got != want) {
                ++mismatches;
                // Hexfloat shows x exactly, so the failing double can be copied into a test of its
                // own.
                ADD_FAILURE() << std::hexfloat << x << ": got " << got << ", want " << want;
            }
        }
    }
}

struct WidthCase {
    const char* value; // nullptr: unset
    // In the table a first character of 0, 1 or 2 gives 2, and anything else gives 3: "2x" is 2,
    // while "9", "x2" and the empty value are 3.
    int width;
};

void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << (c.value ? testing::PrintToString(c.value) : "unset");
}

// Sets or, for nullptr, removes the variable (Windows has no setenv).
void set_variable(const char* name, const char* value)
{
#ifdef _WIN32
    // On Windows an empty value removes the variable, so the unset and the empty case are the same
    // there. Both expect 3.
    _putenv_s(name, value ? value : "");
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

class ExponentWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(ExponentWidth, FollowsTheFirstCharacter)
{
    const WidthCase& c = GetParam();
    // Must come before the calls below. The cases may share one process and expect different
    // widths, so a width remembered from an earlier case would fail here.
    set_variable("PRINTF_EXPONENT_DIGITS", c.value);
    EXPECT_EQ(exponent_width(), c.width);
    std::ostringstream out;
    // Checks that write_number follows the same variable, without being given a width: 1e-5 has a
    // one-digit exponent, so both paddings show.
    write_number(out, 1e-5);
    EXPECT_EQ(out.str(), c.width == 2 ? "1e-05" : "1e-005");
    // Keeps the setting from reaching later tests in the same process. The checks above are
    // EXPECTs, which do not leave the function, so a failed one still gets here.
    set_variable("PRINTF_EXPONENT_DIGITS", nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Variable, ExponentWidth,
                         testing::Values(WidthCase{nullptr, 3}, WidthCase{"", 3}, WidthCase{"0", 2},
                                         WidthCase{"1", 2}, WidthCase{"2", 2}, WidthCase{"3", 3},
                                         WidthCase{"2x", 2}, WidthCase{"9", 3}, WidthCase{"x2", 3}),
                         [](const auto& info) { return info.param.value ? case_name(info.param.value) : "unset"; });
// clang-format on

} // namespace
