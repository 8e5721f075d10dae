/* Given first to every compile of adder's own code and of the tests built
   with it (-include, by hardening.cmake): fortified library calls where the
   compiler optimises, as they need (at -O0 the C library warns instead),
   unless the compiler has set them itself. */
#if defined(__OPTIMIZE__) && !defined(_FORTIFY_SOURCE)
#define _FORTIFY_SOURCE 2
#endif
