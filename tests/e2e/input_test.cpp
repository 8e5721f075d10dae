// Standard input that gives nothing, and what adder leaves of its input
// for the next reader.
#include "harness.h"

namespace {

// Standard input that gives nothing: the prompt and five zeros all the same.
class EmptyInput : public testing::TestWithParam<const char*> {};

TEST_P(EmptyInput, GivesFiveZeros)
{
    const std::string kind = GetParam();
    Launch launch;
    launch.setup = [&] {
        if (kind == "closed")
            close(0);
        else
            redirect(0, kind.c_str(), O_RDONLY);
    };
    expect_run(run("1 2 3 4", launch), results({"0", "0", "0", "0", "0"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmptyInput, testing::Values("closed", "/dev/null", "/"), [](const auto& info) {
    return std::string(info.index == 0 ? "closed" : info.index == 1 ? "dev_null" : "directory");
});

// What follows the fourth number, or the byte that stopped the reading, is
// left for the next reader of a regular file.
struct RestCase {
    const char* input;
    std::vector<const char*> lines;
    const char* rest;
};

void PrintTo(const RestCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.input);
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
    testing::Values(RestCase{"1 2 3 4 5 six\n", {"0", "1", "3", "6", "10"}, " 5 six\n"},
                    RestCase{"1\n2\n3\n4\nrest\n", {"0", "1", "3", "6", "10"}, "\nrest\n"},
                    RestCase{"1 x 3 4\n", {"0", "1", "1", "1", "1"}, "x 3 4\n"},
                    RestCase{"1\r\n2\r\n3\r\n4\r\nrest\r\n", {"0", "1", "3", "6", "10"}, "\r\nrest\r\n"},
                    RestCase{"1e2e3 4 5 6", {"0", "100", "100", "100", "100"}, "e3 4 5 6"}));
// clang-format on

} // namespace
