#include "number_text.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "decimal.h"

std::istream& read_number(std::istream& in, double& x)
{
    if (!in.good())
        return in;
    if (std::ostream* out = in.tie())
        out->flush();

    // Each byte is looked at (sgetc) before it is taken (snextc), and none is
    // ever put back: libc++'s standard-input buffer keeps a byte put back
    // with sputbackc to itself, out of the C stream's reach, so the next
    // reader of a file would start one byte late.
    std::streambuf& bytes = *in.rdbuf();
    int c = bytes.sgetc();
    while (c != EOF && std::isspace(c))
        c = bytes.snextc();
    if (c == EOF) {
        in.setstate(std::ios::eofbit | std::ios::failbit);
        return in;
    }
    decimal d;
    if (scan_decimal(bytes, d) == EOF)
        in.setstate(std::ios::eofbit);
    if (!d.any_digit || !decimal_to_double(d, x))
        in.setstate(std::ios::failbit);
    return in;
}

namespace {

// A value's six significant digits, trailing zeros dropped, and the decimal
// exponent of the first.
struct six_digits {
    char digits[6];
    int count;
    int exponent;
};

// Fixed form: the integer digits (a single 0 below 1), then the fraction
// digits that are left, after a point only if there are any.
std::size_t write_fixed(char* text, std::size_t n, const six_digits& s)
{
    if (s.exponent < 0) {
        text[n++] = '0';
        text[n++] = '.';
        for (int i = -1; i > s.exponent; --i)
            text[n++] = '0';
        for (int i = 0; i < s.count; ++i)
            text[n++] = s.digits[i];
        return n;
    }
    for (int i = 0; i <= s.exponent; ++i)
        text[n++] = i < s.count ? s.digits[i] : '0';
    if (s.count > s.exponent + 1) {
        text[n++] = '.';
        for (int i = s.exponent + 1; i < s.count; ++i)
            text[n++] = s.digits[i];
    }
    return n;
}

// Exponent form: d[.ddddd]e(+|-)XX[X], the exponent padded to width digits.
std::size_t write_exponent(char* text, std::size_t n, const six_digits& s, int width)
{
    text[n++] = s.digits[0];
    if (s.count > 1) {
        text[n++] = '.';
        for (int i = 1; i < s.count; ++i)
            text[n++] = s.digits[i];
    }
    text[n++] = 'e';
    text[n++] = s.exponent < 0 ? '-' : '+';
    const int magnitude = s.exponent < 0 ? -s.exponent : s.exponent;
    if (magnitude >= 100 || width > 2)
        text[n++] = static_cast<char>('0' + magnitude / 100);
    text[n++] = static_cast<char>('0' + magnitude / 10 % 10);
    text[n++] = static_cast<char>('0' + magnitude % 10);
    return n;
}

} // namespace

std::size_t format_number(char (&text)[number_text_size], double x, int exponent_width)
{
    // to_chars gives the six correctly rounded digits and the exponent:
    // [-]d.ddddde(+|-)dd[d], or inf, -inf, nan, -nan.
    char scientific[32];
    const char* end =
        std::to_chars(scientific, scientific + sizeof scientific, x, std::chars_format::scientific, 5).ptr;
    const char* s = scientific;
    std::size_t n = 0;
    if (*s == '-')
        text[n++] = *s++;
    if (*s < '0' || *s > '9') {
        std::memcpy(text + n, s, static_cast<std::size_t>(end - s));
        return n + static_cast<std::size_t>(end - s);
    }
    six_digits digits = {{s[0], s[2], s[3], s[4], s[5], s[6]}, 6, 0};
    while (digits.count > 1 && digits.digits[digits.count - 1] == '0')
        --digits.count;
    std::from_chars(s + 9, end, digits.exponent);
    if (s[8] == '-')
        digits.exponent = -digits.exponent;
    if (digits.exponent >= -4 && digits.exponent < 6)
        return write_fixed(text, n, digits);
    return write_exponent(text, n, digits, exponent_width);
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
