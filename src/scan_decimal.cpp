#include "decimal.h"

#include <algorithm>

namespace {

// The written exponent saturates far beyond the length of any text that can
// be read (10^17 bytes take years at any speed), so a run of digits of any
// length is still balanced by it; the sum with the digits' own scale cannot
// overflow. Past power_limit every nonzero value is out of range for double,
// so clamping the final power there changes no result.
constexpr long long exponent_limit = 100'000'000'000'000'000LL;
constexpr long long power_limit = 100'000;

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// One digit of the mantissa, before or after the point. Any length of input
// costs the same memory: past kept_digits only a nonzero digit's presence and
// the place of the point are kept.
void add_digit(decimal& d, char c, bool after_point)
{
    d.any_digit = true;
    if (d.digit_count == 0 && c == '0') {
        // A leading zero only moves the point.
        d.power -= after_point;
    } else if (d.digit_count < kept_digits) {
        d.digits[d.digit_count++] = c;
        d.power -= after_point;
    } else {
        d.dropped_nonzero |= c != '0';
        d.power += !after_point;
    }
}

// The exponent's sign and digits, after the mark. Returns the byte after them.
int scan_exponent(std::streambuf& bytes, long long& exponent)
{
    int c = bytes.snextc();
    const bool negative = c == '-';
    if (c == '+' || c == '-')
        c = bytes.snextc();
    long long magnitude = 0;
    for (; is_digit(c); c = bytes.snextc())
        magnitude = std::min(magnitude * 10 + (c - '0'), exponent_limit);
    exponent = negative ? -magnitude : magnitude;
    return c;
}

} // namespace

int scan_decimal(std::streambuf& bytes, decimal& d)
{
    d.negative = false;
    d.any_digit = false;
    d.digit_count = 0;
    d.dropped_nonzero = false;
    d.power = 0;

    // sgetc looks without taking; snextc takes the byte looked at and looks
    // at the next. Nothing is ever put back.
    int c = bytes.sgetc();
    if (c == '+' || c == '-') {
        d.negative = c == '-';
        c = bytes.snextc();
    }
    bool point = false;
    for (;; c = bytes.snextc()) {
        if (is_digit(c))
            add_digit(d, static_cast<char>(c), point);
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    long long exponent = 0;
    if (d.any_digit && (c == 'e' || c == 'E'))
        c = scan_exponent(bytes, exponent);
    d.power = std::clamp(d.power + exponent, -power_limit, power_limit);
    return c;
}
