// The start-up setting of the floating-point environment, from one that a
// platform might leave: the x87 at 53-bit precision and rounding toward zero,
// SSE rounding toward zero with subnormals flushed.
#include <gtest/gtest.h>

#include <cfenv>

#include "floating_point_environment.h"
#include "sum.h"

namespace {

#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
constexpr bool x86 = true;

unsigned short x87_control()
{
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void set_x87_control(unsigned short word)
{
    __asm__ volatile("fldcw %0" : : "m"(word));
}
#else
constexpr bool x86 = false;
unsigned short x87_control() { return 0; }
void set_x87_control(unsigned short) {}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
unsigned int mxcsr()
{
    unsigned int word;
    __asm__ volatile("stmxcsr %0" : "=m"(word));
    return word;
}

void set_mxcsr(unsigned int word)
{
    __asm__ volatile("ldmxcsr %0" : : "m"(word));
}
#endif

TEST(FloatingPointEnvironment, RoundsToNearest)
{
    std::fesetround(FE_TOWARDZERO);
    set_floating_point_environment();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(to_double(sum(1e16, 1, -1e16)), 1);
}

TEST(FloatingPointEnvironment, SetsTheX87AndSSEControls)
{
    if (!x86)
        GTEST_SKIP() << "no x87 on this machine";
    // 53-bit precision, rounding toward zero, exceptions masked.
    set_x87_control(0x0E7F);
#if defined(__x86_64__) && defined(__GNUC__)
    // Rounding toward zero, flush to zero, subnormals as zero.
    set_mxcsr(0xFFC0);
#endif
    set_floating_point_environment();
    EXPECT_EQ(x87_control(), 0x037F);
#if defined(__x86_64__) && defined(__GNUC__)
    EXPECT_EQ(mxcsr() & ~0x3Fu, 0x1F80u) << "flags aside, the power-on default";
#endif
    EXPECT_EQ(to_double(sum(1e16, 1, -1e16)), 1);
    EXPECT_EQ(to_double(sum(1e20, 1234.5678, -1e20)), 1232);
}

} // namespace
