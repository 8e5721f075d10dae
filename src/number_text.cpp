#include "number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

// Significant decimal digits kept of a number text. 768 of them decide every
// rounding to double; the rest only matter through whether one is nonzero.
constexpr int kept_digits = 800;

// The written exponent saturates far beyond the length of any text that can
// be read (10^17 bytes take years at any speed), so a run of digits of any
// length is still balanced by it; the sum with the digits' own scale cannot
// overflow. Past scale_limit every nonzero value is out of range for double,
// so clamping the final power there changes no result.
constexpr long long exponent_limit = 100'000'000'000'000'000LL;
constexpr long long scale_limit = 100'000;

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::istream& read_number(std::istream& in, double& x)
{
    if (!in.good())
        return in;
    if (std::ostream* out = in.tie())
        out->flush();

    // Looking at a byte reads it; the one that ends the number is pushed back.
    std::streambuf* bytes = in.rdbuf();
    int c = bytes->sbumpc();
    while (c != EOF && std::isspace(c))
        c = bytes->sbumpc();
    if (c == EOF) {
        in.setstate(std::ios::eofbit | std::ios::failbit);
        return in;
    }

    // The text is kept as a sign, at most kept_digits significant digits and
    // a power of ten, so any length of input costs the same memory.
    char text[1 + kept_digits + 1 + 2 + 8];
    int n = 0;
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = bytes->sbumpc();
    }
    if (negative)
        text[n++] = '-';
    const int first_digit = n;
    bool any_digit = false;
    bool point = false;
    bool dropped_nonzero = false;
    long long scale = 0;
    for (;; c = bytes->sbumpc()) {
        if (is_digit(c)) {
            any_digit = true;
            if (n == first_digit && c == '0') {
                // A leading zero only moves the point.
                scale -= point;
            } else if (n - first_digit < kept_digits) {
                text[n++] = static_cast<char>(c);
                scale -= point;
            } else {
                dropped_nonzero |= c != '0';
                scale += !point;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (any_digit && (c == 'e' || c == 'E')) {
        bool exponent_negative = false;
        c = bytes->sbumpc();
        if (c == '+' || c == '-') {
            exponent_negative = c == '-';
            c = bytes->sbumpc();
        }
        for (; is_digit(c); c = bytes->sbumpc())
            exponent = std::min(exponent * 10 + (c - '0'), exponent_limit);
        if (exponent_negative)
            exponent = -exponent;
    }
    if (c == EOF)
        in.setstate(std::ios::eofbit);
    else
        bytes->sputbackc(static_cast<char>(c));

    if (!any_digit) {
        in.setstate(std::ios::failbit);
        return in;
    }
    if (n == first_digit) {
        // Only zeros: the exponent cannot make them a range error.
        x = negative ? -0.0 : 0.0;
        return in;
    }
    // A nonzero digit past the kept ones lies strictly between two texts of
    // kept_digits digits, as a final 1 does; no rounding boundary of a double
    // lies there.
    if (dropped_nonzero) {
        text[n++] = '1';
        --scale;
    }
    text[n++] = 'e';
    const long long power = std::clamp(scale + exponent, -scale_limit, scale_limit);
    n = static_cast<int>(std::to_chars(text + n, text + sizeof text, power).ptr - text);

    double value;
    if (std::from_chars(text, text + n, value).ec != std::errc())
        in.setstate(std::ios::failbit);
    else
        x = value;
    return in;
}

std::size_t format_number(char (&text)[number_text_size], double x, int exponent_width)
{
    // to_chars gives the six correctly rounded digits and the exponent:
    // [-]d.ddddde(+|-)dd[d], or inf, -inf, nan, -nan.
    char scientific[32];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, x,
                                    std::chars_format::scientific, 5)
                          .ptr;
    const char* s = scientific;
    std::size_t n = 0;
    if (*s == '-')
        text[n++] = *s++;
    if (!is_digit(*s)) {
        std::memcpy(text + n, s, static_cast<std::size_t>(end - s));
        return n + static_cast<std::size_t>(end - s);
    }
    char digits[6] = {s[0], s[2], s[3], s[4], s[5], s[6]};
    int count = 6;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    int exponent = 0;
    std::from_chars(s + 9, end, exponent);
    if (s[8] == '-')
        exponent = -exponent;

    if (exponent >= -4 && exponent < 6) {
        if (exponent < 0) {
            text[n++] = '0';
            text[n++] = '.';
            for (int i = -1; i > exponent; --i)
                text[n++] = '0';
            for (int i = 0; i < count; ++i)
                text[n++] = digits[i];
        } else {
            for (int i = 0; i <= exponent; ++i)
                text[n++] = i < count ? digits[i] : '0';
            if (count > exponent + 1) {
                text[n++] = '.';
                for (int i = exponent + 1; i < count; ++i)
                    text[n++] = digits[i];
            }
        }
        return n;
    }
    text[n++] = digits[0];
    if (count > 1) {
        text[n++] = '.';
        for (int i = 1; i < count; ++i)
            text[n++] = digits[i];
    }
    text[n++] = 'e';
    text[n++] = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100 || exponent_width > 2)
        text[n++] = static_cast<char>('0' + magnitude / 100);
    text[n++] = static_cast<char>('0' + magnitude / 10 % 10);
    text[n++] = static_cast<char>('0' + magnitude % 10);
    return n;
}

int exponent_width()
{
    const char* digits = std::getenv("PRINTF_EXPONENT_DIGITS");
    return digits && digits[0] >= '0' && digits[0] <= '2' ? 2 : 3;
}

std::ostream& write_number(std::ostream& out, double x)
{
    char text[number_text_size];
    return out.write(text, static_cast<std::streamsize>(format_number(text, x, exponent_width())));
}
