// The floating-point environment that the sums need, set once at start-up.
#pragma once

// Rounding to nearest, ties to even, every exception masked (so nothing
// traps), subnormals kept, and on the x87 a 64-bit significand. adder's own
// sums and conversions are done in integers and need none of it; the C++
// library's code (the stream's, the writer's) then runs in the environment
// it expects, whatever a process starts with: Windows x64 at 53-bit x87
// precision, for one, or a program linked with -ffast-math flushing
// subnormals to zero.
void set_floating_point_environment();
