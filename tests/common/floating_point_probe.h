// The floating-point environment as the hardware's own arithmetic shows it,
// and one that no program expects: for the test of adder's start-up setting
// (floating_point_environment_test.cpp) and for the test build of adder whose
// start-up is spoiled (spoiled_startup.cpp).
#pragma once

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <string>

// Leaves the environment as a start-up of a builder's or a platform's might:
// rounding toward zero where the target has such a mode; on the x87 53-bit
// precision (as Windows x64 starts a process) and on x86 a trap on division
// by zero; on x86-64 subnormals flushed to zero and read as zero (as
// -ffast-math's crtfastmath.o sets them); on POWER its non-IEEE mode, which
// flushes them too.
inline void spoil_environment()
{
#ifdef FE_TOWARDZERO // WebAssembly has no rounding mode but to nearest
    std::fesetround(FE_TOWARDZERO);
#endif
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
    const unsigned short x87_control = 0x0E7B; // toward zero, 53 bits, division by zero unmasked
    __asm__ volatile("fldcw %0" : : "m"(x87_control));
#endif
#if defined(__x86_64__) && defined(__GNUC__)
    const unsigned int sse_control = 0xFDC0; // toward zero, flush to zero, subnormals as zero, division unmasked
    __asm__ volatile("ldmxcsr %0" : : "m"(sse_control));
#endif
#if defined(__powerpc__) && defined(__GNUC__)
    __asm__ volatile("mtfsb1 29"); // FPSCR[NI]
#endif
}

// The environment in words, as operations on volatile operands show it, so
// that no compiler flag works any of them out beforehand: the rounding of
// 1 + 3/4 of a unit in the last place and of its negation; whether the least
// subnormal survives as an operand and 2^-1023 as a result; whether a
// division by zero traps (the process ends if it does); and on x86 whether
// the x87 adds with a 64-bit significand.
inline std::string observed_environment()
{
    volatile double one = 1.0;
    volatile double minus_one = -1.0;
    volatile double three_quarters = 0x1.8p-53;
    volatile double minus_three_quarters = -0x1.8p-53;
    const volatile double up = one + three_quarters;
    const volatile double down = minus_one + minus_three_quarters;
    const bool up_away = std::bit_cast<std::uint64_t>(static_cast<double>(up)) == 0x3FF0000000000001;
    const bool down_away = std::bit_cast<std::uint64_t>(static_cast<double>(down)) == 0xBFF0000000000001;
    std::string text = up_away && down_away ? "rounding to nearest"
                       : up_away            ? "rounding upward"
                       : down_away          ? "rounding downward"
                                            : "rounding toward zero";

    volatile double least_subnormal = std::bit_cast<double>(std::uint64_t{1});
    volatile double least_normal = std::bit_cast<double>(std::uint64_t{0x0010000000000000});
    volatile double half = 0.5;
    const volatile double as_operand = least_subnormal * one;
    const volatile double as_result = least_normal * half;
    const bool kept = std::bit_cast<std::uint64_t>(static_cast<double>(as_operand)) == 1 &&
                      std::bit_cast<std::uint64_t>(static_cast<double>(as_result)) == 0x0008000000000000;
    text += kept ? ", subnormals kept" : ", subnormals flushed to zero";

    volatile double zero = 0.0;
    const volatile double quotient = one / zero;
    (void)quotient;
    text += ", no trap";

#if defined(__i386__) || defined(__x86_64__)
    volatile long double long_one = 1.0L;
    volatile long double long_tiny = 0x1p-63L;
    const long double sum = long_one + long_tiny;
    std::uint64_t significand = 0; // the first eight bytes of the x87's ten
    std::memcpy(&significand, &sum, sizeof significand);
    text += significand == 0x8000000000000001 ? ", x87 at 64 bits" : ", x87 below 64 bits";
#endif
    return text;
}

// The environment that adder sets at start-up, in the same words.
inline std::string expected_environment()
{
#if defined(__i386__) || defined(__x86_64__)
    return "rounding to nearest, subnormals kept, no trap, x87 at 64 bits";
#else
    return "rounding to nearest, subnormals kept, no trap";
#endif
}
