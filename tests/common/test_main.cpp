// The test programs' main: each runs in the floating-point environment that
// adder sets for itself at start-up, whatever the start-up files that a
// builder's flags link (-ffast-math's crtfastmath.o flushes subnormals to
// zero, -mpc64's crtprec64.o leaves the x87 at 53 bits).
#include <gtest/gtest.h>

#include "floating_point_environment.h"

int main(int argc, char** argv)
{
    set_floating_point_environment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
