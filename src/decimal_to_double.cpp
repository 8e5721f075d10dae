#include "decimal.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// text, a number in the form that decimal_to_double writes, converted by the
// C library's strtod, which rounds correctly whatever the CPU's arithmetic
// (a conversion done in a wider format, as on the x87, may round twice). The
// program never leaves the "C" locale, so the point is ".".
bool convert(char* text, char* end, double& x)
{
    *end = '\0';
    errno = 0;
    const double value = std::strtod(text, nullptr);
    // A range error is an overflow to infinity or, the digits being nonzero,
    // an underflow to zero. Some C libraries also mark a subnormal result,
    // which is in range: it is read all the same, so that every platform
    // reads the same text as the same double.
    if (errno == ERANGE && (std::isinf(value) || value == 0))
        return false;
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
