// The end-to-end tests' harness: how they start the built adder (with
// the emulator or launcher that runs it where it is cross-compiled), feed
// its standard input through a pipe, a file or a pseudo-terminal, and take
// what it writes and its status. The tests are a program of the build
// machine; main.cpp takes from its command line, when the tests run, which
// programs they start and how, into the settings below.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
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

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The lines as the program writes them.
inline std::string lines(const std::vector<const char*>& texts)
{
    std::string text;
    for (const char* line : texts)
        text += line + line_end;
    return text;
}

inline std::string results(const std::vector<const char*>& texts)
{
    return prompt + lines(texts);
}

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

// Writes all of data, or stops at the first failure (a reader that has gone).
inline bool write_all(int fd, const char* data, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

inline void write_input(int fd, const Input& input)
{
    if (!write_all(fd, input.head.data(), input.head.size()))
        return;
    const std::string block(std::min<std::size_t>(input.count, 1 << 20), input.filler);
    for (std::size_t left = input.count; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        if (!write_all(fd, block.data(), n))
            return;
        left -= n;
    }
    write_all(fd, input.tail.data(), input.tail.size());
}

// A scratch file holding the given bytes, in the folder that TMPDIR names
// (the build folder's, as ctest runs the tests; else /tmp), removed when the
// test ends.
struct ScratchFile {
    std::string path;
    explicit ScratchFile(const std::string& bytes)
    {
        const char* folder = std::getenv("TMPDIR");
        std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/adder-e2e-XXXXXX";
        const int fd = mkstemp(name.data());
        path = name;
        write_all(fd, bytes.data(), bytes.size());
        close(fd);
    }
    ~ScratchFile() { unlink(path.c_str()); }
};

struct Outcome {
    std::string out;
    std::string err;
    int status = -1; // exit status, or 128 + signal
};

inline std::vector<char*> c_strings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

inline int status_of(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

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
// pipes read to the end, and returns what it wrote and its status.
inline Outcome run_once(const Input& input, Launch launch)
{
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    std::vector<char*> argv = c_strings(launch.argv);
    std::vector<char*> envp = c_strings(launch.env);
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        if (launch.setup)
            launch.setup();
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    write_input(in[1], input);
    close(in[1]);
    Outcome outcome;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    for (int open = 2; open > 0;) {
        if (poll(fds, 2, 300'000) <= 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    outcome.status = status_of(wait_status);
    return outcome;
}

// As run_once; under wine, a launch that wine failed to start (status 1, no
// output, and nothing or only wine's own client error on stderr, as when its
// server was quitting: about once in 600 runs under load) is tried once more.
// adder itself writes nothing to stderr.
inline Outcome run(const Input& input, Launch launch = {})
{
    Outcome outcome = run_once(input, launch);
    if (on_windows && outcome.status == 1 && outcome.out.empty() &&
        (outcome.err.empty() || outcome.err.starts_with("wine client error:")))
        outcome = run_once(input, launch);
    return outcome;
}

inline void expect_run(const Outcome& got, const std::string& out)
{
    EXPECT_EQ(got.out, out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, 0);
}

// In the child: descriptor `target` opened on path, as a shell's < or > does.
inline void redirect(int target, const char* path, int flags)
{
    const int fd = open(path, flags);
    dup2(fd, target);
    close(fd);
}

// Standard input from a file.
inline Launch from_file(const std::string& path)
{
    Launch launch;
    launch.setup = [path] { redirect(0, path.c_str(), O_RDONLY); };
    return launch;
}

// How long a test waits for something that must happen: far beyond what any
// run needs, even under an emulator on a loaded machine, since only a fault
// uses it all up.
constexpr int patience_ms = 120'000;

// Reads what fd gives within the deadline, until `until` is seen or the end.
inline std::string read_until(int fd, const std::string& until, int milliseconds = patience_ms)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (text.find(until) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p = {fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Waits for the child to exit, for at most the given time; -1 if it has not.
inline int wait_for(pid_t pid, int milliseconds)
{
    for (int waited = 0; waited <= milliseconds; waited += 10) {
        int wait_status = 0;
        if (waitpid(pid, &wait_status, WNOHANG) == pid)
            return status_of(wait_status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// The program on pipes that the test holds open: input written when the test
// chooses, output read as it comes.
struct LivePipes {
    int input = -1;
    int output = -1;
    pid_t pid = -1;
    explicit LivePipes(const std::vector<std::string>& command = adder)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            for (int fd : {in[0], in[1], out[0], out[1]})
                close(fd);
            std::vector<std::string> argv = command;
            char* envp[] = {nullptr};
            execve(argv[0].c_str(), c_strings(argv).data(), envp);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input = in[1];
        output = out[0];
    }
    ~LivePipes()
    {
        close(input);
        close(output);
        if (pid > 0 && wait_for(pid, 0) < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// A session at a terminal: the program on a pseudo-terminal that the test types into.
struct Terminal {
    int master = -1;
    pid_t pid = -1;
    Terminal()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        const std::string slave = ptsname(master);
        pid = fork();
        if (pid == 0) {
            setsid();
            const int fd = open(slave.c_str(), O_RDWR);
            for (int std_fd : {0, 1, 2})
                dup2(fd, std_fd);
            close(fd);
            close(master);
            std::vector<std::string> command = adder;
            char* envp[] = {nullptr};
            execve(command[0].c_str(), c_strings(command).data(), envp);
            _exit(127);
        }
    }
    void type(const std::string& keys) const
    {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // The screen's bytes until the program has ended.
    std::string rest() const { return read_until(master, "\x01never"); }
    ~Terminal()
    {
        close(master);
        if (pid > 0 && wait_for(pid, 0) < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

inline const std::string terminal_prompt = "saisissez entre 0 et 4 nombres a additionner\r\n";
