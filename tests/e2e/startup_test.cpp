// The floating-point environment that adder sets at start-up.
#include "harness.h"

#include "floating_point_probe.h"

namespace {

// adder sets the floating-point environment itself at start-up: a build
// whose start-up spoils it (spoiled_startup.cpp) prints what adder prints,
// and at exit writes on standard error the environment that the hardware
// then shows, which must be the one that adder sets.
const std::vector<std::string> spoiled_adder = {SPOILED_ADDER_COMMAND};

TEST(StartUp, SetsTheFloatingPointEnvironment)
{
    if (spoiled_adder.empty())
        GTEST_SKIP() << "this target has one floating-point environment, with nothing to spoil";
    Launch launch;
    launch.argv = spoiled_adder;
    const Outcome got = run("1.5 2 3.25 4\n", launch);
    EXPECT_EQ(got.out, results({"0", "1.5", "3.5", "6.75", "10.75"}));
    EXPECT_EQ(got.err, expected_environment() + line_end);
    EXPECT_EQ(got.status, 0);
}

} // namespace
