// Linked into a test build of adder: before main, leaves the floating-point
// environment as some platforms start a process (Windows x64 keeps the x87 at
// 53-bit precision), and worse: x87 and SSE rounding toward zero.
namespace {

__attribute__((constructor)) void spoil_floating_point_environment()
{
    const unsigned short x87_control = 0x0E7F; // 53-bit precision, toward zero
    __asm__ volatile("fldcw %0" : : "m"(x87_control));
#ifdef __x86_64__
    const unsigned int mxcsr = 0x7F80; // toward zero
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
}

} // namespace
