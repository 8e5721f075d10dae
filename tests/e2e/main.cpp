// The end-to-end tests' main. After GoogleTest's own options, the command
// line says which programs the tests start and how, and what of this machine
// some tests use (tests/e2e/CMakeLists.txt gives them, for each
// configuration, when the tests run):
//   e2e_tests [GTEST_OPTION...] --adder=PROGRAM [OPTION...] [-- LAUNCHER [ARG...]]
//   --adder=PROGRAM          the built adder
//   --spoiled-adder=PROGRAM  the test build of adder whose start-up spoils the
//                            floating-point environment (spoiled_startup.cpp)
//   --peak-rss=PROGRAM       peak_rss.cpp, which measures a child's peak memory
//   --launcher-reports-memory  the launcher measures instead: given
//                            --memory-report FILE before the program, it
//                            writes the program's peak there (wasi-run.cjs)
//   --windows                the programs are Windows programs
//   --rounding-texts=FILE    the texts that rounding twice reads wrong
//   --strace=PROGRAM, --full-device=PATH, --locale=NAME (one each): strace,
//                            /dev/full and the generated locales, where the
//                            machine has them; a test that needs one that is
//                            not given is skipped
//   --require-test-tools     such a test fails instead
//   -- LAUNCHER [ARG...]     the emulator or launcher that starts the
//                            target's programs here, with its arguments
// Its tests are listed (--gtest_list_tests) without any of these.
#include "harness.h"

#include "floating_point_environment.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Takes one option into the settings; false if it is none of them.
bool take(const std::string& arg)
{
    // --NAME=VALUE, its value into `into`.
    const auto valued = [&arg](const std::string& name, std::string& into) {
        if (!arg.starts_with(name + "="))
            return false;
        into = arg.substr(name.size() + 1);
        return true;
    };
    std::string locale;
    if (valued("--locale", locale)) {
        settings.locales.push_back(locale);
        return true;
    }
    if (valued("--adder", settings.adder) || valued("--spoiled-adder", settings.spoiled_adder) ||
        valued("--peak-rss", settings.peak_rss) || valued("--rounding-texts", settings.rounding_texts) ||
        valued("--strace", settings.strace) || valued("--full-device", settings.full_device))
        return true;
    bool* const flag = arg == "--launcher-reports-memory" ? &settings.launcher_reports_memory
                       : arg == "--windows"               ? &settings.windows
                       : arg == "--require-test-tools"    ? &settings.require_test_tools
                                                          : nullptr;
    if (flag != nullptr)
        *flag = true;
    return flag != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // The tests' own references are worked out by this machine's arithmetic,
    // in the environment that adder sets, whatever start-up files a
    // builder's flags link (-ffast-math's crtfastmath.o flushes subnormals).
    set_floating_point_environment();
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            settings.launcher.assign(argv + i + 1, argv + argc);
            break;
        }
        if (!take(argv[i])) {
            std::fprintf(stderr, "e2e_tests: unknown option %s (main.cpp lists them)\n", argv[i]);
            return 2;
        }
    }
    if (settings.adder.empty() && !GTEST_FLAG_GET(list_tests)) {
        std::fputs("e2e_tests: no --adder=PROGRAM: the tests start the adder that it names\n", stderr);
        return 2;
    }
    adder = settings.launcher;
    adder.push_back(settings.adder);
    on_windows = settings.windows;
    line_end = on_windows ? "\r\n" : "\n";
    prompt = "saisissez entre 0 et 4 nombres a additionner" + line_end;
    return RUN_ALL_TESTS();
}
