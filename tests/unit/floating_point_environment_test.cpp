// The start-up setting of the floating-point environment, from one that no
// program expects, as the hardware's own arithmetic then shows it.
#include <gtest/gtest.h>

#include "floating_point_environment.h"
#include "floating_point_probe.h"

namespace {

TEST(FloatingPointEnvironment, UndoesASpoiledOne)
{
#ifndef FE_TOWARDZERO
    GTEST_SKIP() << "this target has one floating-point environment, with nothing to spoil";
#endif
    spoil_environment();
    set_floating_point_environment();
    EXPECT_EQ(observed_environment(), expected_environment());
}

} // namespace
