// The harness's workings (harness.h says what each does).
#include "harness.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Writes all of data, or stops at the first failure (a reader that has gone).
bool write_all(int fd, const char* data, std::size_t size)
{
    // write() may take fewer bytes than it is offered, so each round resumes after those already
    // taken.
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Sends the head, then count copies of the filler, then the tail, and gives up quietly once the
// reader has gone.
void write_input(int fd, const Input& input)
{
    if (!write_all(fd, input.head.data(), input.head.size()))
        return;
    // One block of at most 1 MiB is sent repeatedly, so a huge count needs little memory: 2.5 MiB
    // of filler goes out as 1, 1 and 0.5 MiB.
    const std::string block(std::min<std::size_t>(input.count, 1 << 20), input.filler);
    for (std::size_t left = input.count; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        if (!write_all(fd, block.data(), n))
            return;
        left -= n;
    }
    write_all(fd, input.tail.data(), input.tail.size());
}

// The pointers lead into the strings themselves, which must outlive the result and stay
// unmodified. The closing null is what execve takes as the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Folds both ways of ending into one number, as shells do: an exit code stands as it is, and a
// death by SIGKILL (9) gives 137.
int status_of(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

// One start of the program, as run() says.
Outcome run_once(const Input& input, Launch launch)
{
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    std::vector<char*> argv = c_strings(launch.argv);
    std::vector<char*> envp = c_strings(launch.env);
    const pid_t pid = fork();
    if (pid == 0) {
        // An ignored signal stays ignored across fork and execve, and the parent ignores SIGPIPE
        // from its first run on; the program must start with the default action.
        signal(SIGPIPE, SIG_DFL);
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // A copy of in[1] left open here would keep the program from ever seeing the end of its
        // input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        // Runs after the pipes are in place, so that it can replace them, as from_file() does with
        // descriptor 0.
        if (launch.setup)
            launch.setup();
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve fails. _exit leaves alone the stdio buffers and exit handlers
        // copied from the test process.
        _exit(127);
    }
    // The parent must drop the child's ends: while it held out[1] or err[1], reading would never
    // come to an end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Writing to a program that has already exited then fails, which stops write_all(), instead of
    // killing the test process.
    signal(SIGPIPE, SIG_IGN);
    write_input(in[1], input);
    close(in[1]);
    Outcome outcome;
    // Both streams are polled together, so a program that fills one pipe is not left blocked while
    // the other is being read.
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
                // poll() skips negative descriptors, so the finished stream no longer wakes the
                // loop.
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

// Ends the child if it is still running, and reaps it.
void end(pid_t pid)
{
    // The check on pid matters: kill() takes 0 or -1 as a group of processes, not as one child. A
    // wait of 0 ms still looks once, and reaps a child that has already exited.
    if (pid > 0 && wait_for(pid, 0) < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string lines(const std::vector<const char*>& texts)
{
    std::string text;
    for (const char* line : texts)
        text += line + line_end;
    return text;
}

std::string results(const std::vector<const char*>& texts)
{
    return prompt + lines(texts);
}

ScratchFile::ScratchFile(const std::string& bytes)
{
    // An empty TMPDIR counts as unset. mkstemp then writes the unique name over the X's in place,
    // so path is copied only afterwards.
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/adder-e2e-XXXXXX";
    const int fd = mkstemp(name.data());
    path = name;
    write_all(fd, bytes.data(), bytes.size());
    close(fd);
}

ScratchFile::~ScratchFile()
{
    unlink(path.c_str());
}

Outcome run(const Input& input, Launch launch)
{
    Outcome outcome = run_once(input, launch);
    // Under Windows emulation, a status of 1 with no output, and nothing but a wine client error
    // at most, is taken as a failed launch and tried once more. The second outcome stands,
    // whatever it is.
    if (on_windows && outcome.status == 1 && outcome.out.empty() &&
        (outcome.err.empty() || outcome.err.starts_with("wine client error:")))
        outcome = run_once(input, launch);
    return outcome;
}

// These are EXPECTs, so one failure reports the output, the error text and the status together.
void expect_run(const Outcome& got, const std::string& out)
{
    EXPECT_EQ(got.out, out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, 0);
}

void redirect(int target, const char* path, int flags)
{
    const int fd = open(path, flags);
    dup2(fd, target);
    close(fd);
}

Launch from_file(const std::string& path)
{
    Launch launch;
    // The path is captured by value because the lambda runs later, in the forked child, when the
    // caller's string may be gone.
    launch.setup = [path] { redirect(0, path.c_str(), O_RDONLY); };
    return launch;
}

// Returns all that arrived, whether the wanted text came, the time ran out or the stream ended, so
// the caller must check which. It may hold more than the wanted text, since reads take up to 4096
// bytes.
std::string read_until(int fd, const std::string& until, int milliseconds)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (text.find(until) == std::string::npos) {
        // Recomputed each round against a fixed deadline, so output that trickles in cannot
        // prolong the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p = {fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // On Linux, reading a terminal's master fails once the other side is closed, so an error
        // is an ordinary end here too.
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Looks every 10 ms without blocking: a limit of 25 gives looks at about 0, 10 and 20 ms. A child
// found finished is reaped; -1 means that none was.
int wait_for(pid_t pid, int milliseconds)
{
    for (int waited = 0; waited <= milliseconds; waited += 10) {
        int wait_status = 0;
        if (waitpid(pid, &wait_status, WNOHANG) == pid)
            return status_of(wait_status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Leaves both pipes open for a test to converse with the program. Its error stream is not
// redirected and stays the test's own, and its environment is empty.
LivePipes::LivePipes(const std::vector<std::string>& command)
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

LivePipes::~LivePipes()
{
    close(input);
    close(output);
    end(pid);
}

Terminal::Terminal()
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return;
    const std::string slave = ptsname(master);
    pid = fork();
    if (pid == 0) {
        // A new session has no controlling terminal, so on Linux the terminal opened next becomes
        // it, and typed control keys can reach the program as signals.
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

Terminal::~Terminal()
{
    close(master);
    end(pid);
}

void Terminal::type(const std::string& keys) const
{
    // The keys must go in a single write; a partial one fails the test.
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

std::string Terminal::rest() const
{
    // The marker is a text that the program is not expected to write, so reading goes on until the
    // terminal closes or the time runs out.
    return read_until(master, "\x01never");
}
