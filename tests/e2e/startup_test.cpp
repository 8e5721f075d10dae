// The floating-point environment that adder sets at start-up.
#include "harness.h"

namespace {

// adder sets the floating-point environment itself at start-up: a build
// whose start-up spoils it (spoiled_startup.cpp) prints what adder prints,
// and at exit writes on standard error the environment that the hardware
// then shows if it is not the one that adder sets.
TEST(StartUp, SetsTheFloatingPointEnvironment)
{
    if (settings.spoiled_adder.empty())
        GTEST_SKIP() << "this target has one floating-point environment, with nothing to spoil";
    Launch launch;
    launch.argv = settings.launcher;
    launch.argv.push_back(settings.spoiled_adder);
    expect_run(run("1.5 2 3.25 4\n", launch), results({"0", "1.5", "3.5", "6.75", "10.75"}));
}

} // namespace
