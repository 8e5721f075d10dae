// Linked into a test build of adder: before main, spoils the floating-point
// environment as a start-up might (spoil_environment); at exit, after
// adder's main has run, writes on standard error the environment that the
// hardware then shows, if it is not the one that adder sets: the check is
// made by the target, whose environment it is.
#include <cstdio>

#include "floating_point_probe.h"

namespace {

__attribute__((constructor)) void spoil()
{
    spoil_environment();
}

__attribute__((destructor)) void report()
{
    const std::string observed = observed_environment();
    if (observed != expected_environment())
        std::fputs(("left: " + observed + "; adder sets: " + expected_environment() + "\n").c_str(), stderr);
}

} // namespace
