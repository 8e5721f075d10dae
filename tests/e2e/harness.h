// The end-to-end tests' harness: how they start the built adder (with
// the emulator or launcher that runs it where it is cross-compiled), feed
// its standard input through a pipe, a file or a pseudo-terminal, and take
// what it writes and its status (harness.cpp). The tests are a program of
// the build machine; main.cpp takes from its command line, when the tests
// run, which programs they start and how, into the settings below.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// How the programs under test are started, and what of this machine some
// tests use, as the command line gives them (main.cpp says each option).
struct Settings {
    std::vector<std::string> launcher; // the emulator or launcher, with its arguments; none natively
    std::string adder;
    std::string spoiled_adder;
    std::string peak_rss;
    bool launcher_reports_memory = false;
    bool windows = false;
    std::string rounding_texts;
    std::string strace;
    std::string full_device;
    std::vector<std::string> locales;
    bool require_test_tools = false;
};
inline Settings settings;

// The built program, with the emulator or launcher that runs it; a Windows
// program ends its lines as Windows text does. Set from the settings before
// any test runs.
inline std::vector<std::string> adder;
inline bool on_windows = false;
inline std::string line_end = "\n";
inline std::string prompt;

// A test that needs what a machine may lack (a tool, a device, a locale) is
// skipped where the tests were not given it, naming it, or fails where every
// test tool is required.
#define SKIP_UNLESS_GIVEN(given, what)                                                                                 \
    do {                                                                                                               \
        if (!(given)) {                                                                                                \
            if (settings.require_test_tools)                                                                           \
                FAIL() << "missing " << (what) << "; every test tool is required (ADDER_REQUIRE_TEST_TOOLS=ON)";       \
            GTEST_SKIP() << "missing " << (what) << ", so the configure step gave the tests none";                     \
        }                                                                                                              \
    } while (false)

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);

// The lines as the program writes them, and after its prompt.
std::string lines(const std::vector<const char*>& texts);
std::string results(const std::vector<const char*>& texts);

// What a test feeds to standard input: head, then `count` copies of
// `filler`, then tail, written as it goes so that any size costs no memory.
struct Input {
    std::string head;
    char filler = ' ';
    std::size_t count = 0;
    std::string tail;
    Input(std::string bytes) : head(std::move(bytes)) {}
    Input(const char* bytes) : head(bytes) {}
    Input(std::string head, char filler, std::size_t count, std::string tail)
        : head(std::move(head)), filler(filler), count(count), tail(std::move(tail))
    {}
};

// A scratch file holding the given bytes, in the folder that TMPDIR names
// (the build folder's, as ctest runs the tests; else /tmp), removed when the
// test ends.
struct ScratchFile {
    std::string path;
    explicit ScratchFile(const std::string& bytes);
    ~ScratchFile();
};

struct Outcome {
    std::string out;
    std::string err;
    int status = -1; // exit status, or 128 + signal
};

// How the child's standard streams are laid out.
struct Launch {
    std::vector<std::string> argv = adder;
    std::vector<std::string> env;
    // Runs in the child before exec, to place descriptors 0 and 1; the
    // default leaves them to the pipes that run() makes.
    std::function<void()> setup;
};

// Starts the program with standard input a pipe fed with `input` and then
// closed (unless `setup` places it otherwise), standard output and error
// pipes read to the end, and returns what it wrote and its status. Under
// wine, a launch that wine failed to start (status 1, no output, and nothing
// or only wine's own client error on stderr, as when its server was
// quitting: about once in 600 runs under load) is tried once more; adder
// itself writes nothing to stderr.
Outcome run(const Input& input, Launch launch = {});

// What adder shows for a run that went well: `out` on standard output,
// nothing on standard error, status 0.
void expect_run(const Outcome& got, const std::string& out);

// In the child: descriptor `target` opened on path, as a shell's < or > does.
void redirect(int target, const char* path, int flags);

// Standard input from a file.
Launch from_file(const std::string& path);

// How long a test waits for something that must happen: far beyond what any
// run needs, even under an emulator on a loaded machine, since only a fault
// uses it all up.
constexpr int patience_ms = 120'000;

// Reads what fd gives within the deadline, until `until` is seen or the end.
std::string read_until(int fd, const std::string& until, int milliseconds = patience_ms);

// Waits for the child to exit, for at most the given time; -1 if it has not.
int wait_for(pid_t pid, int milliseconds);

// The program on pipes that the test holds open: input written when the test
// chooses, output read as it comes.
struct LivePipes {
    int input = -1;
    int output = -1;
    pid_t pid = -1;
    explicit LivePipes(const std::vector<std::string>& command = adder);
    ~LivePipes();
};

// A session at a terminal: the program on a pseudo-terminal that the test
// types into.
struct Terminal {
    int master = -1;
    pid_t pid = -1;
    Terminal();
    ~Terminal();
    void type(const std::string& keys) const;
    // The screen's bytes until the program has ended.
    std::string rest() const;
};

inline const std::string terminal_prompt = "saisissez entre 0 et 4 nombres a additionner\r\n";
