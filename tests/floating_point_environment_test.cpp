// The start-up setting of the floating-point environment, from one that a
// platform might leave: the x87 at 53-bit precision and rounding toward zero,
// SSE rounding toward zero with subnormals flushed.
#include <gtest/gtest.h>

#include <cfenv>

#include "floating_point_environment.h"
#include "sum.h"

namespace {

TEST(FloatingPointEnvironment, RoundsToNearest)
{
#ifdef FE_TOWARDZERO // WebAssembly has no rounding mode but to nearest
    std::fesetround(FE_TOWARDZERO);
#endif
    set_floating_point_environment();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(to_double(sum(1e16, 1, -1e16)), 1);
}

TEST(FloatingPointEnvironment, SetsTheX87AndSSEControls)
{
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
    // 53-bit precision, rounding toward zero, exceptions masked.
    const unsigned short spoiled_x87 = 0x0E7F;
    __asm__ volatile("fldcw %0" : : "m"(spoiled_x87));
#ifdef __x86_64__
    // Rounding toward zero, flush to zero, subnormals as zero.
    const unsigned int spoiled_sse = 0xFFC0;
    __asm__ volatile("ldmxcsr %0" : : "m"(spoiled_sse));
#endif
    set_floating_point_environment();
    unsigned short x87_control;
    __asm__ volatile("fnstcw %0" : "=m"(x87_control));
    EXPECT_EQ(x87_control, 0x037F);
#ifdef __x86_64__
    unsigned int sse_control;
    __asm__ volatile("stmxcsr %0" : "=m"(sse_control));
    EXPECT_EQ(sse_control & ~0x3Fu, 0x1F80u) << "flags aside, the power-on default";
#endif
    EXPECT_EQ(to_double(sum(1e16, 1, -1e16)), 1);
    EXPECT_EQ(to_double(sum(1e20, 1234.5678, -1e20)), 1232);
#else
    GTEST_SKIP() << "no x87 on this machine";
#endif
}

} // namespace
