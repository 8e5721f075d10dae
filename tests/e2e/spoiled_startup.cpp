// Linked into a test build of adder: before main, spoils the floating-point
// environment as a start-up might (spoil_environment); at exit, after
// adder's main has run, writes on standard error the environment that the
// hardware then shows.
#include <cstdio>

#include "floating_point_probe.h"

namespace {

__attribute__((constructor)) void spoil()
{
    spoil_environment();
}

__attribute__((destructor)) void report()
{
    std::fputs((observed_environment() + "\n").c_str(), stderr);
}

} // namespace
