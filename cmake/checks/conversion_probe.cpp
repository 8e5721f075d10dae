// Built and run at configure time, with the build's own compiler and flags:
// does each converter read number texts right, in adder's floating-point
// environment? Prints "CONVERTER WRONG COUNT" for strtod and, where the C++
// library has it for double (ADDER_PROBE_FROM_CHARS), from_chars, then
// "done".
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#if ADDER_PROBE_FROM_CHARS
#include <charconv>
#endif

#include "floating_point_environment.h"

namespace {

// Texts, with their doubles' bits, that a conversion which rounds first to a
// 64-bit significand and then to 53 bits reads one unit wrong, taken from the
// tests' table: the first seven multiply their digits by a power of ten, the
// last four divide.
struct rounding_text {
    const char* text;
    std::uint64_t bits;
};
constexpr rounding_text texts[] = {
    {"6514369946051e13", 0x454af15b831082e7},    {"4939520484691900e7", 0x44a4eb7057da85c9},
    {"2065122178699966e22", 0x47af128fb068f59f}, {"226851171e18", 0x456774b353e2f391},
    {"91598730725313e16", 0x46271f6de2414c91},   {"3279725337e17", 0x4570f4ae2ad7ad93},
    {"6875379631853e14", 0x4581c5be9d573867},    {"491e-8", 0x3ed4981285e98e79},
    {"2307370621519e-20", 0x3e58c673bad9e491},   {"94934e-19", 0x3d0560928fbf6fa9},
    {"7633943087e-13", 0x3f4903d0cb7f309f},
};
constexpr int count = sizeof texts / sizeof texts[0];

int misread_by_strtod()
{
    int wrong = 0;
    for (const rounding_text& t : texts)
        wrong += std::bit_cast<std::uint64_t>(std::strtod(t.text, nullptr)) != t.bits;
    return wrong;
}

#if ADDER_PROBE_FROM_CHARS
int misread_by_from_chars()
{
    int wrong = 0;
    for (const rounding_text& t : texts) {
        double x = 0;
        const bool read = std::from_chars(t.text, t.text + std::strlen(t.text), x).ec == std::errc();
        wrong += !read || std::bit_cast<std::uint64_t>(x) != t.bits;
    }
    return wrong;
}
#endif

} // namespace

int main()
{
    set_floating_point_environment();
#if ADDER_PROBE_FROM_CHARS
    std::printf("from_chars %d %d\n", misread_by_from_chars(), count);
#endif
    std::printf("strtod %d %d\n", misread_by_strtod(), count);
    std::printf("done\n");
    return 0;
}
