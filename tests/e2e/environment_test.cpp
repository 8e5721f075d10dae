// What adder takes from its environment and command line: the exponent
// width of PRINTF_EXPONENT_DIGITS, and nothing else (the locale, arguments).
#include "harness.h"

namespace {

struct EnvCase {
    std::vector<std::string> env;
    std::vector<const char*> lines;
};

void PrintTo(const EnvCase& c, std::ostream* os)
{
    *os << (c.env.empty() ? "unset" : testing::PrintToString(c.env[0]));
}

class ExponentDigits : public testing::TestWithParam<EnvCase> {};

TEST_P(ExponentDigits, SetTheExponentWidth)
{
    Launch launch;
    launch.env = GetParam().env;
    expect_run(run("1e16 -1e16 1e-5 1e308", launch), results(GetParam().lines));
}

const std::vector<const char*> three = {"0", "1e+016", "0", "1e-005", "1e+308"};
const std::vector<const char*> two = {"0", "1e+16", "0", "1e-05", "1e+308"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, ExponentDigits,
                         testing::Values(EnvCase{{}, three}, EnvCase{{"PRINTF_EXPONENT_DIGITS="}, three},
                                         EnvCase{{"PRINTF_EXPONENT_DIGITS=0"}, two},
                                         EnvCase{{"PRINTF_EXPONENT_DIGITS=1"}, two},
                                         EnvCase{{"PRINTF_EXPONENT_DIGITS=2"}, two},
                                         EnvCase{{"PRINTF_EXPONENT_DIGITS=3"}, three},
                                         EnvCase{{"PRINTF_EXPONENT_DIGITS=2x"}, two}));
// clang-format on

TEST(Environment, LocaleChangesNothing)
{
    Launch launch;
    launch.env = {"LANG=fr_FR.UTF-8", "LC_ALL=fr_FR.UTF-8", "LC_NUMERIC=de_DE.UTF-8"};
    expect_run(run("1.5 2,5 3", launch), results({"0", "1.5", "3.5", "3.5", "3.5"}));
}

TEST(Arguments, AreIgnored)
{
    Launch launch;
    launch.argv = adder + std::vector<std::string>{"--help", "1", "2", "-x"};
    expect_run(run("1.5 2\n", launch), results({"0", "1.5", "3.5", "3.5", "3.5"}));
}

} // namespace
