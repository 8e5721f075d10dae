// Inputs of any length, read in constant memory.
#include "harness.h"

#include <fstream>

namespace {

// A number text or a run of white space of any length is read in constant
// memory: 200 MiB of it (32 where an emulator or launcher runs adder, where
// each byte costs far more and any growth per byte still shows many times
// over), fed through a pipe, cost no more than "1 2 3 4" plus 1 MiB. The
// peak is adder's own, measured by peak_rss, or for WebAssembly the size of
// its memory, which the launcher reports. The same bound holds under the
// sanitizers: adder allocates nothing as it reads, so their heap, quarantine
// and shadow memory do not grow with the input.
std::size_t huge_input_mib()
{
    return settings.launcher.empty() ? 200 : 32;
}

struct Measured {
    Outcome outcome;
    long peak_kib = -1;
};

Measured run_measured(const Input& input)
{
    ScratchFile report("");
    Launch launch;
    if (settings.launcher_reports_memory)
        launch.argv = settings.launcher + std::vector<std::string>{"--memory-report", report.path, settings.adder};
    else
        launch.argv = std::vector<std::string>{settings.peak_rss, report.path} + adder;
    Measured m{run(input, launch)};
    std::ifstream(report.path) >> m.peak_kib;
    return m;
}

struct HugeCase {
    const char* name;
    const char* head;
    char filler;
    const char* tail;
    std::vector<const char*> lines;
};

void PrintTo(const HugeCase& c, std::ostream* os)
{
    *os << c.name;
}

class HugeInput : public testing::TestWithParam<HugeCase> {};

TEST_P(HugeInput, TakesConstantMemory)
{
    ASSERT_TRUE(settings.launcher_reports_memory || !settings.peak_rss.empty())
        << "the tests were given no --peak-rss=PROGRAM to measure adder with";
    const Measured baseline = run_measured(Input("1 2 3 4"));
    expect_run(baseline.outcome, results({"0", "1", "3", "6", "10"}));
    ASSERT_GT(baseline.peak_kib, 0);

    const HugeCase& c = GetParam();
    const Measured got = run_measured(Input(c.head, c.filler, huge_input_mib() << 20, c.tail));
    expect_run(got.outcome, results(c.lines));
    EXPECT_LE(got.peak_kib, baseline.peak_kib + 1024) << "peak RSS in KiB; for 1 2 3 4: " << baseline.peak_kib;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, HugeInput,
    testing::Values(HugeCase{"one_and_zeros", "1.", '0', " 2 3 4", {"0", "1", "3", "6", "10"}},
                    HugeCase{"white_space", "", ' ', "1 2 3 4", {"0", "1", "3", "6", "10"}},
                    HugeCase{"too_large", "1", '0', " 2 3 4", {"0", "0", "0", "0", "0"}},
                    HugeCase{"too_small", "0.", '0', "5 2 3 4", {"0", "0", "0", "0", "0"}},
                    HugeCase{"many_digits", "0.", '3', "e1 2 3 4", {"0", "3.33333", "5.33333", "8.33333", "12.3333"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
