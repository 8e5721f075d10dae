// What adder takes from its environment and command line: the exponent
// width of PRINTF_EXPONENT_DIGITS, and nothing else (the locale, arguments).
#include "harness.h"

#include "case_name.h"

#include <algorithm>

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
                                         EnvCase{{"PRINTF_EXPONENT_DIGITS=2x"}, two}),
                         [](const auto& info) {
                             const std::vector<std::string>& env = info.param.env;
                             return env.empty() ? "unset" : case_name(env[0].substr(env[0].find('=') + 1));
                         });
// clang-format on

// A locale whose numbers have a decimal comma changes nothing, where this
// machine has it: a program that took it would read 2,5 as 2.5 and write
// 1,5. Where it is not generated, the C library would fall back to the "C"
// locale and the test could not fail: it is skipped.
struct LocaleCase {
    const char* name;
    const char* locale;
    std::vector<std::string> env;
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class Locale : public testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, ChangesNothing)
{
    const LocaleCase& c = GetParam();
    const bool given = std::find(settings.locales.begin(), settings.locales.end(), c.locale) != settings.locales.end();
    SKIP_UNLESS_GIVEN(given, std::string("the ") + c.locale +
                                 " locale (apt-get install locales, enable it in /etc/locale.gen, run locale-gen)");
    Launch launch;
    launch.env = c.env;
    expect_run(run("1.5 2,5 3", launch), results({"0", "1.5", "3.5", "3.5", "3.5"}));
}

INSTANTIATE_TEST_SUITE_P(Variables, Locale,
                         testing::Values(LocaleCase{"all", "fr_FR.UTF-8", {"LANG=fr_FR.UTF-8", "LC_ALL=fr_FR.UTF-8"}},
                                         LocaleCase{"numeric", "de_DE.UTF-8", {"LC_NUMERIC=de_DE.UTF-8"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Arguments, AreIgnored)
{
    Launch launch;
    launch.argv = adder + std::vector<std::string>{"--help", "1", "2", "-x"};
    expect_run(run("1.5 2\n", launch), results({"0", "1.5", "3.5", "3.5", "3.5"}));
}

} // namespace
