// Linked into a test build of adder: before main, spoils the floating-point
// environment as a start-up might (spoil_environment); at exit, after
// adder's main has run, writes on standard error what became of it, judged
// by the target, whose environment it is: "spoiled, then set as adder sets
// it", or what was not.
#include <cfenv>
#include <cstdio>
#include <string>

#include "floating_point_probe.h"

namespace {

bool spoiled = false;

__attribute__((constructor)) void spoil()
{
    spoil_environment();
    // Rounding toward zero is the part of the spoiling that every target
    // with such a mode takes (the probe would trap on the x87 now).
    spoiled = std::fegetround() == FE_TOWARDZERO;
}

__attribute__((destructor)) void report()
{
    const std::string observed = observed_environment();
    const std::string text = !spoiled                             ? "the start-up did not spoil the environment"
                             : observed == expected_environment() ? "spoiled, then set as adder sets it"
                                                                  : "left: " + observed;
    std::fputs((text + "\n").c_str(), stderr);
}

} // namespace
