// The table of inputs and the five lines that each gives, from a pipe and
// from a file. Each row's case is named by its input (case_name.h).
#include "harness.h"

#include "case_name.h"

namespace {

struct Row {
    std::string input;
    std::vector<const char*> lines;
};

// clang-format off
const Row rows[] = {
    {"1.5 2 3.25 4\n", {"0", "1.5", "3.5", "6.75", "10.75"}},
    {"1 2 3 4", {"0", "1", "3", "6", "10"}},
    {"1 2 3 4 5", {"0", "1", "3", "6", "10"}},
    {"1.5 2\n", {"0", "1.5", "3.5", "3.5", "3.5"}},
    {"", {"0", "0", "0", "0", "0"}},
    {"abc", {"0", "0", "0", "0", "0"}},
    {"1,5 2", {"0", "1", "1", "1", "1"}},
    {"1.5.3 2", {"0", "1.5", "1.8", "3.8", "3.8"}},
    {"1-2+3", {"0", "1", "-1", "2", "2"}},
    {"1e 2", {"0", "1", "3", "3", "3"}},
    {"--1", {"0", "0", "0", "0", "0"}},
    {"007", {"0", "7", "7", "7", "7"}},
    {"3abc 4", {"0", "3", "3", "3", "3"}},
    {"0x1A", {"0", "0", "0", "0", "0"}},
    {"inf", {"0", "0", "0", "0", "0"}},
    {"1e400 2", {"0", "0", "0", "0", "0"}},
    {"-0", {"0", "-0", "0", "0", "0"}},
    {".5", {"0", "0.5", "0.5", "0.5", "0.5"}},
    {"1e16 1 -1e16", {"0", "1e+016", "1e+016", "1", "1"}},
    {"1e308 1e308 -1e308", {"0", "1e+308", "inf", "1e+308", "1e+308"}},
    {"0.1 0.2 -0.3", {"0", "0.1", "0.3", "2.77556e-017", "2.77556e-017"}},
    {"1234565 0.5", {"0", "1.23456e+006", "1.23457e+006", "1.23457e+006", "1.23457e+006"}},
    {"1000001", {"0", "1e+006", "1e+006", "1e+006", "1e+006"}},
    {"\n\n  1\n\t2\r\n", {"0", "1", "3", "3", "3"}},
    {"1e20 1234.5678 -1e20", {"0", "1e+020", "1e+020", "1232", "1232"}},
    {"4.94066e-324 -0 1.79769e308 1e-5", {"0", "4.94066e-324", "4.94066e-324", "1.79769e+308", "1.79769e+308"}},
    {"-1.7e308 -1.7e308 1.7e308 1.7e308", {"0", "-1.7e+308", "-inf", "-1.7e+308", "0"}},
    // One value in two spellings; rounded twice, the shorter reads one unit off.
    {"6514369946051e13 -65143699460510000000e6", {"0", "6.51437e+025", "0", "0", "0"}},
    // Strictly left to right: 2^64 + 1 is a tie, to 2^64; with the last two
    // swapped the sum is 0, right to left 2.
    {"18446744073709551616 1 -18446744073709551616 1", {"0", "1.84467e+019", "1.84467e+019", "0", "1"}},
};
// clang-format on

void PrintTo(const Row& r, std::ostream* os)
{
    *os << testing::PrintToString(r.input);
}

class Table : public testing::TestWithParam<Row> {};

TEST_P(Table, FromAPipe)
{
    expect_run(run(GetParam().input), results(GetParam().lines));
}

TEST_P(Table, FromAFile)
{
    ScratchFile file(GetParam().input);
    expect_run(run("", from_file(file.path)), results(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(Rows, Table, testing::ValuesIn(rows),
                         [](const auto& info) { return case_name(info.param.input); });

} // namespace
