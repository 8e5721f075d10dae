// The floating-point environment that adder sets at start-up.
#include "harness.h"

namespace {

// adder sets the floating-point environment itself at start-up: a build
// whose start-up spoils it (spoiled_startup.cpp) prints what adder prints,
// and at exit says on standard error what became of the environment.
TEST(StartUp, SetsTheFloatingPointEnvironment)
{
    if (settings.spoiled_adder.empty())
        GTEST_SKIP() << "this target has one floating-point environment, with nothing to spoil";
    Launch launch;
    launch.argv = settings.launcher;
    launch.argv.push_back(settings.spoiled_adder);
    const Outcome got = run("1.5 2 3.25 4\n", launch);
    EXPECT_EQ(got.out, results({"0", "1.5", "3.5", "6.75", "10.75"}));
    EXPECT_EQ(got.err, "spoiled, then set as adder sets it" + line_end);
    EXPECT_EQ(got.status, 0);
}

} // namespace
