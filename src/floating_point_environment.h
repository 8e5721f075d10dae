// The floating-point environment that the sums need, set once at start-up.
#pragma once

// Rounding to nearest, ties to even, every exception masked (so an overflow
// gives an infinity and nothing traps), subnormals kept, and on the x87 a
// 64-bit significand for long double arithmetic. Some platforms start a
// process otherwise: Windows x64 at 53-bit x87 precision, for one, and a
// program linked with -ffast-math flushing subnormals to zero.
void set_floating_point_environment();
