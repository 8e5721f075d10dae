// Linked into a test build of adder where the compiler has no start-up file
// that flushes subnormals to zero (crtfastmath.o, which -ffast-math links):
// before main, turns that mode on itself, as such a file would.
#if defined(__powerpc__)
namespace {

__attribute__((constructor)) void flush_subnormals_to_zero()
{
    __asm__ volatile("mtfsb1 29"); // FPSCR[NI]: non-IEEE mode
}

} // namespace
#else
#error "no flush-to-zero mode that this file knows how to set on this CPU"
#endif
