// When adder writes and reads: the prompt before any read, each line
// flushed alone, nothing read past the byte that ends the fourth number,
// and a pipe read as text.
#include "harness.h"

#include <sys/ioctl.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

TEST(Streams, PromptShowsBeforeAnyInput)
{
    LivePipes adder;
    EXPECT_EQ(read_until(adder.output, "\n"), prompt);
    // A window in which nothing may happen: a slow machine can only make it
    // miss a fault, never report one that is not there.
    EXPECT_EQ(wait_for(adder.pid, 100), -1) << "it must wait for the numbers";
    ASSERT_EQ(write(adder.input, "1 2\n", 4), 4);
    close(adder.input);
    adder.input = -1;
    EXPECT_EQ(read_until(adder.output, lines({"3", "3", "3"})), lines({"0", "1", "3", "3", "3"}));
    EXPECT_EQ(wait_for(adder.pid, patience_ms), 0);
}

TEST(Streams, ExitsRightAfterTheFourthNumber)
{
    LivePipes adder;
    ASSERT_EQ(write(adder.input, "1 2 3 4\n", 8), 8);
    // The input stays open: the program must not wait for more.
    EXPECT_EQ(read_until(adder.output, lines({"10"})), results({"0", "1", "3", "6", "10"}));
    EXPECT_EQ(wait_for(adder.pid, patience_ms), 0);
}

TEST(Streams, WaitsForTheByteThatEndsTheFourthNumber)
{
    LivePipes adder;
    ASSERT_EQ(write(adder.input, "1 2 3 4", 7), 7);
    EXPECT_EQ(read_until(adder.output, "\n"), prompt);
    EXPECT_EQ(read_until(adder.output, "\n", 300), "") << "4 may go on as 45";
    ASSERT_EQ(write(adder.input, "5 6", 3), 3);
    EXPECT_EQ(read_until(adder.output, lines({"51"})), lines({"0", "1", "3", "6", "51"}));
    EXPECT_EQ(wait_for(adder.pid, patience_ms), 0);
}

// Waits until the program has taken every byte written to the pipe.
bool drained(int pipe_end)
{
    for (int waited = 0; waited <= patience_ms; waited += 10) {
        int pending = -1;
        if (ioctl(pipe_end, FIONREAD, &pending) != 0)
            return false;
        if (pending == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A pipe is read as text: on Windows a CR LF is one line end, even when its
// LF comes in a later read, and the next reader starts after the LF;
// elsewhere the CR alone ends the fourth number, and the LF is left.
TEST(Streams, TextModeTakesALineEndThatComesInTwoParts)
{
    LivePipes adder_then_cat(std::vector<std::string>{"/bin/sh", "-c", "\"$@\"; cat", "sh"} + adder);
    ASSERT_EQ(write(adder_then_cat.input, "1 2 3 4\r", 8), 8);
    ASSERT_TRUE(drained(adder_then_cat.input)) << "the program did not read its input";
    ASSERT_EQ(write(adder_then_cat.input, "\nrest\n", 6), 6);
    close(adder_then_cat.input);
    adder_then_cat.input = -1;
    const std::string rest = on_windows ? "rest\n" : "\nrest\n";
    EXPECT_EQ(read_until(adder_then_cat.output, "\x01never"), results({"0", "1", "3", "6", "10"}) + rest);
    EXPECT_EQ(wait_for(adder_then_cat.pid, patience_ms), 0);
}

// The bytes of each write to descriptor 1 in a line of strace's log, as
// strace quotes them: write(1, "...", n), or writev(1, [{iov_base="...", ...},
// ...], n), the gathered form in which node passes on a WebAssembly
// program's writes.
std::string written(const std::string& line)
{
    const std::size_t write = line.find("write(1, \"");
    if (write != std::string::npos) {
        const std::size_t start = write + 10;
        return line.substr(start, line.find("\", ", start) - start);
    }
    std::string bytes;
    if (line.find("writev(1, [") == std::string::npos)
        return bytes;
    for (std::size_t base = line.find("iov_base=\""); base != std::string::npos;
         base = line.find("iov_base=\"", base)) {
        base += 10;
        bytes += line.substr(base, line.find("\", iov_len", base) - base);
    }
    return bytes;
}

// Each line reaches the output in a write of its own: strace shows the
// program's writes to descriptor 1 (a write of nothing shows nothing).
TEST(Streams, EachLineIsFlushedAlone)
{
    if (on_windows)
        GTEST_SKIP() << "strace would see wine's system calls, not the writes of the Windows program";
    SKIP_UNLESS_GIVEN(!settings.strace.empty(), "strace (apt-get install strace)");
    ScratchFile log("");
    Launch launch;
    launch.argv =
        std::vector<std::string>{
            settings.strace, "-f", "-qq", "-e", "trace=write,writev", "-e", "signal=none", "-s", "64", "-o", log.path} +
        adder;
    // LeakSanitizer cannot work under ptrace; a sanitizer build must leave it off here.
    launch.env = {"ASAN_OPTIONS=detect_leaks=0"};
    expect_run(run("1.5 2 3.25 4\n", launch), results({"0", "1.5", "3.5", "6.75", "10.75"}));
    std::ifstream in(log.path);
    std::vector<std::string> writes;
    for (std::string line; std::getline(in, line);)
        if (const std::string bytes = written(line); !bytes.empty())
            writes.push_back(bytes);
    const std::vector<std::string> expected = {
        "saisissez entre 0 et 4 nombres a additionner\\n", "0\\n", "1.5\\n", "3.5\\n", "6.75\\n", "10.75\\n"};
    EXPECT_EQ(writes, expected);
}

} // namespace
