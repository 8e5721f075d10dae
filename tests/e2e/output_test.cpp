// Standard output that cannot be written.
#include "harness.h"

namespace {

// Standard output that cannot be written: silence and status 0.
class BadOutput : public testing::TestWithParam<const char*> {};

TEST_P(BadOutput, IsIgnored)
{
    const std::string kind = GetParam();
    if (kind == "full")
        SKIP_UNLESS_GIVEN(!settings.full_device.empty(), "/dev/full, the device that is always full");
    Launch launch;
    launch.setup = [&] {
        if (kind == "closed") {
            close(1);
        } else if (kind == "full") {
            redirect(1, settings.full_device.c_str(), O_WRONLY);
        } else {
            int p[2];
            if (pipe(p) == 0) {
                // The child made this pipe itself, so closing the read end here leaves it with no
                // reader, and a write to descriptor 1 raises SIGPIPE or fails with EPIPE.
                close(p[0]);
                dup2(p[1], 1);
                close(p[1]);
            }
        }
    };
    // A child killed by SIGPIPE would give status 128 + 13 = 141, so the expected status 0 also
    // rules that out.
    expect_run(run("1 2 3 4\n", launch), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadOutput, testing::Values("closed", "full", "gone_reader"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
