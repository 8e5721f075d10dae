#include "decimal.h"

#include <charconv>
#include <cstring>
#include <system_error>

#if !ADDER_CONVERT_BY_FROM_CHARS
#include <cerrno>
#include <cmath>
#include <cstdlib>
#endif

namespace {

// text, a number in the form that decimal_to_double writes, converted by
// from_chars or, where the C++ library has none for double or the target
// does double arithmetic in a wider format (where from_chars may round
// twice), by the C library's strtod. Both are correctly rounded there, and
// the program never leaves the "C" locale, so both read the same value.
bool convert(char* text, char* end, double& x)
{
#if ADDER_CONVERT_BY_FROM_CHARS
    double value;
    if (std::from_chars(text, end, value).ec != std::errc())
        return false;
#else
    *end = '\0';
    errno = 0;
    const double value = std::strtod(text, nullptr);
    // A range error is an overflow to infinity or, the digits being nonzero,
    // an underflow to zero. Some C libraries also mark a subnormal result,
    // which is in range and read, as from_chars reads it.
    if (errno == ERANGE && (std::isinf(value) || value == 0))
        return false;
#endif
    x = value;
    return true;
}

} // namespace

bool decimal_to_double(const decimal& d, double& x)
{
    if (d.digit_count == 0) {
        // Only zeros: no exponent can make them a range error.
        x = d.negative ? -0.0 : 0.0;
        return true;
    }
    // digits [1] e power, and room for strtod's terminating byte. Rounding
    // to nearest is symmetric, so the magnitude is converted and the sign
    // put on after: one C library (musl's, in WASI) rounds the dropped
    // digits of a negative subnormal text the wrong way.
    char text[kept_digits + 1 + 1 + 20 + 1];
    std::size_t n = 0;
    std::memcpy(text + n, d.digits, static_cast<std::size_t>(d.digit_count));
    n += static_cast<std::size_t>(d.digit_count);
    long long power = d.power;
    // A nonzero digit past the kept ones lies strictly between two texts of
    // kept_digits digits, as a final 1 does; no rounding boundary of a double
    // lies there.
    if (d.dropped_nonzero) {
        text[n++] = '1';
        --power;
    }
    text[n++] = 'e';
    char* end = std::to_chars(text + n, text + sizeof text - 1, power).ptr;
    if (!convert(text, end, x))
        return false;
    if (d.negative)
        x = -x;
    return true;
}
