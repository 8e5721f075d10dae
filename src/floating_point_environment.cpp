#include "floating_point_environment.h"

#include <cfenv>

void set_floating_point_environment()
{
    // The whole environment back to the C library's default first, so that
    // no mode that an earlier start-up set survives: flush-to-zero and
    // denormals-are-zero (set by a program linked with -ffast-math) on the
    // SSE unit, aarch64 and arm, non-IEEE mode on POWER.
    std::fesetenv(FE_DFL_ENV);
    // Clears the flags and masks every exception (non-stop mode).
    std::fenv_t saved;
    std::feholdexcept(&saved);
    std::fesetround(FE_TONEAREST);
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
    // x87 control word: exceptions masked (bits 0-5), 64-bit precision
    // (bits 8-9 = 11), round to nearest (bits 10-11 = 00), whatever the C
    // library's default (Windows x64 keeps 53-bit precision).
    const unsigned short x87_control = 0x037F;
    __asm__ volatile("fldcw %0" : : "m"(x87_control));
#endif
#if defined(__x86_64__) && defined(__GNUC__)
    // SSE control: its power-on default, exceptions masked, round to nearest,
    // no flush of subnormals to zero.
    const unsigned int mxcsr = 0x1F80;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
}
