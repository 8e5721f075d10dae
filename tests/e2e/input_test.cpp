// Standard input that gives nothing, and what adder leaves of its input
// for the next reader.
#include "harness.h"

namespace {

// Standard input that gives nothing: the prompt and five zeros all the same.
struct EmptyCase {
    const char* name;
    const char* path; // what standard input is opened on; none: it is closed
};

void PrintTo(const EmptyCase& c, std::ostream* os)
{
    *os << c.name;
}

class EmptyInput : public testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyInput, GivesFiveZeros)
{
    const char* path = GetParam().path;
    Launch launch;
    launch.setup = [path] {
        if (path == nullptr)
            close(0);
        else
            redirect(0, path, O_RDONLY);
    };
    expect_run(run("1 2 3 4", launch), results({"0", "0", "0", "0", "0"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmptyInput,
                         testing::Values(EmptyCase{"closed", nullptr}, EmptyCase{"dev_null", "/dev/null"},
                                         EmptyCase{"directory", "/"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What follows the fourth number, or the byte that stopped the reading, is
// left for the next reader of a regular file.
struct RestCase {
    const char* name;
    const char* input;
    std::vector<const char*> lines;
    const char* rest;
};

void PrintTo(const RestCase& c, std::ostream* os)
{
    *os << c.name;
}

class LeftUnread : public testing::TestWithParam<RestCase> {};

TEST_P(LeftUnread, ForTheNextReader)
{
    ScratchFile file(GetParam().input);
    Launch launch = from_file(file.path);
    launch.argv = std::vector<std::string>{"/bin/sh", "-c", "\"$@\"; cat", "sh"} + adder;
    expect_run(run("", launch), results(GetParam().lines) + GetParam().rest);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftUnread,
    testing::Values(RestCase{"after_the_fourth", "1 2 3 4 5 six\n", {"0", "1", "3", "6", "10"}, " 5 six\n"},
                    RestCase{"line_ends", "1\n2\n3\n4\nrest\n", {"0", "1", "3", "6", "10"}, "\nrest\n"},
                    RestCase{"from_a_stop", "1 x 3 4\n", {"0", "1", "1", "1", "1"}, "x 3 4\n"},
                    RestCase{"crlf_line_ends", "1\r\n2\r\n3\r\n4\r\nrest\r\n", {"0", "1", "3", "6", "10"},
                             "\r\nrest\r\n"},
                    RestCase{"in_a_text", "1e2e3 4 5 6", {"0", "100", "100", "100", "100"}, "e3 4 5 6"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
