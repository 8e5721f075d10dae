// libFuzzer target for the number text. From arbitrary bytes it reads up to
// four numbers as the dialogue does, and checks each read against a plain
// re-reading of the pattern and glibc's strtod; it takes the first eight
// bytes as a double and checks the written text against glibc's %g and that
// it reads back to a double that writes the same text.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "number_text.h"

namespace {

// Aborting makes libFuzzer stop and keep the input that broke the property.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns i itself when no digit stands there. An i equal to s.size() is allowed, as after a point
// that ends the input.
std::size_t skip_digits(const std::string& s, std::size_t i)
{
    while (i < s.size() && is_digit(s[i]))
        ++i;
    return i;
}

void check_reads(const std::string& input)
{
    std::istringstream in(input);
    std::size_t at = 0;
    // The reads share one stream, so each starts where the last one stopped, kept in at. For "1 x"
    // the first stops at 1, the second fails at 2, and the last two must leave both x and the
    // position alone.
    for (int k = 0; k < 4; ++k) {
        const double before = 1234.5;
        double x = before;
        const bool was_good = in.good();
        read_number(in, x);
        // Asks the buffer for its position because tellg returns -1 once the stream has failed.
        const auto position = static_cast<std::size_t>(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
        if (!was_good) {
            check(x == before && position == at, "a read after the chain ended changed something");
            continue;
        }
        // The pattern, read again: white space, then [+-] digits [. digits],
        // then an exponent part only after a digit.
        std::size_t i = at;
        while (i < input.size() && std::isspace(static_cast<unsigned char>(input[i])))
            ++i;
        if (i == input.size()) {
            check(in.eof() && in.fail() && x == before && position == input.size(), "end while skipping");
            at = i;
            continue;
        }
        std::size_t j = i;
        if (input[j] == '+' || input[j] == '-')
            ++j;
        const std::size_t digits_from = j;
        j = skip_digits(input, j);
        std::size_t digit_count = j - digits_from;
        // The point counts as consumed even with no digit on either side: "5." takes two bytes,
        // and "." takes one and then fails for want of digits.
        if (j < input.size() && input[j] == '.') {
            const std::size_t after_point = j + 1;
            j = skip_digits(input, after_point);
            digit_count += j - after_point;
        }
        // The mark and its sign are consumed even if no digit follows. "1e+" takes three bytes,
        // while strtod stops after the 1, so the expected value is 1.
        if (digit_count > 0 && j < input.size() && (input[j] == 'e' || input[j] == 'E')) {
            ++j;
            if (j < input.size() && (input[j] == '+' || input[j] == '-'))
                ++j;
            j = skip_digits(input, j);
        }
        check(position == j, "the bytes consumed are not the pattern's");
        check(in.eof() == (j == input.size()), "end of input not signalled exactly at the end");
        at = j;
        if (digit_count == 0) {
            check(in.fail() && x == before, "a text without digits was converted");
            continue;
        }
        const std::string text = input.substr(i, j - i);
        // Looks at the mantissa only, to tell a true zero such as "0e5" from an underflow such as
        // "1e-999", for which strtod also gives 0.
        bool nonzero = false;
        for (std::size_t p = 0; p < text.size() && text[p] != 'e' && text[p] != 'E'; ++p)
            nonzero |= text[p] >= '1' && text[p] <= '9';
        const double want = std::strtod(text.c_str(), nullptr);
        // Judged by the result and not by errno, since strtod may set ERANGE for a subnormal too,
        // and a subnormal has to be stored.
        const bool out_of_range = std::isinf(want) || (want == 0 && nonzero);
        check(in.fail() == out_of_range, "range error differs from strtod");
        if (out_of_range)
            check(x == before, "a range error stored a value");
        else
            check(std::memcmp(&x, &want, sizeof x) == 0, "value differs from strtod");
    }
}

void check_write(double x)
{
    for (int width : {2, 3}) {
        char text[number_text_size];
        const std::size_t n = format_number(text, x, width);
        check(n <= number_text_size, "text too long");
        const std::string written(text, n);
        if (std::isnan(x))
            continue;
        char reference[64];
        std::snprintf(reference, sizeof reference, "%g", x);
        std::string want = reference;
        const std::size_t e = want.find('e');
        // With width 3 a two-digit exponent gains a zero: "1e+20" has four characters from the e
        // on and becomes "1e+020", while "1e+100" has five and stays.
        if (width == 3 && e != std::string::npos && want.size() - e == 4)
            want = want.substr(0, e + 2) + "0" + want.substr(e + 2);
        check(written == want, "written text differs from %g");
        if (std::isinf(x))
            continue;
        std::istringstream in(written);
        double back = 0;
        read_number(in, back);
        check(!in.fail(), "a written number does not read back");
        char again[number_text_size];
        // Compares texts, not doubles: %g keeps six significant digits, so 0.1234567 reads back as
        // 0.123457.
        check(std::string(again, format_number(again, back, width)) == written, "written again differently");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check_reads(std::string(reinterpret_cast<const char*>(data), size));
    if (size >= 8) {
        double x;
        // Copied because data need not be aligned for a double.
        std::memcpy(&x, data, sizeof x);
        check_write(x);
    }
    return 0;
}
