// End to end: the built adder, started with real pipes, files and terminals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adder_command.h"
#include "floating_point_probe.h"

namespace {

// The command with the adder that it starts replaced by the one that
// ADDER_UNDER_TEST names, where that is set: so that this harness checks
// another build of adder (one built with other flags, say). Said once, so
// that a run shows which adder it checked.
std::vector<std::string> under_test(std::vector<std::string> command)
{
    const char* other = std::getenv("ADDER_UNDER_TEST");
    if (other == nullptr || *other == '\0')
        return command;
    const std::string built = std::vector<std::string>{ADDER_COMMAND}.back();
    const auto found = std::find(command.begin(), command.end(), built);
    if (found == command.end()) {
        std::fprintf(stderr, "ADDER_UNDER_TEST: no built adder in the command to replace\n");
        std::abort();
    }
    std::replace(command.begin(), command.end(), built, std::string(other));
    static const bool said = (std::fprintf(stderr, "ADDER_UNDER_TEST: checking %s\n", other), true);
    (void)said;
    return command;
}

// The built program, with the emulator that runs it when cross-compiled.
const std::vector<std::string> adder = under_test({ADDER_COMMAND});

// A Windows program ends its lines as Windows text does.
constexpr bool on_windows = ADDER_ON_WINDOWS;

// A test that needs what a machine may lack (a tool, a device) is skipped
// there, naming it, or fails where every test tool is required.
#define SKIP_UNLESS_PRESENT(present, what)                                                                             \
    do {                                                                                                               \
        if (!(present)) {                                                                                              \
            if (ADDER_REQUIRE_TEST_TOOLS)                                                                              \
                FAIL() << "missing " << (what) << "; every test tool is required (ADDER_REQUIRE_TEST_TOOLS=ON)";       \
            GTEST_SKIP() << "missing " << (what);                                                                      \
        }                                                                                                              \
    } while (false)
const std::string line_end = on_windows ? "\r\n" : "\n";

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string prompt = "saisissez entre 0 et 4 nombres a additionner" + line_end;

// The lines as the program writes them.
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

const std::string five_zeros = results({"0", "0", "0", "0", "0"});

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
bool write_all(int fd, const char* data, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void write_input(int fd, const Input& input)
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
// (else /tmp), removed when the test ends.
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

std::vector<char*> c_strings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

int status_of(int wait_status)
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
Outcome run_once(const Input& input, Launch launch)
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
Outcome run(const Input& input, Launch launch = {})
{
    Outcome outcome = run_once(input, launch);
    if (on_windows && outcome.status == 1 && outcome.out.empty() &&
        (outcome.err.empty() || outcome.err.starts_with("wine client error:")))
        outcome = run_once(input, launch);
    return outcome;
}

void expect_run(const Outcome& got, const std::string& out)
{
    EXPECT_EQ(got.out, out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, 0);
}

// In the child: descriptor `target` opened on path, as a shell's < or > does.
void redirect(int target, const char* path, int flags)
{
    const int fd = open(path, flags);
    dup2(fd, target);
    close(fd);
}

// Standard input from a file.
Launch from_file(const std::string& path)
{
    Launch launch;
    launch.setup = [path] { redirect(0, path.c_str(), O_RDONLY); };
    return launch;
}

struct Row {
    std::string input;
    std::vector<const char*> lines;
};

// A row's input as a test's name shows it: its first 24 bytes, each blank an
// underscore and each other byte that is not a letter or digit an x.
std::string printable(std::string text)
{
    text = text.substr(0, 24);
    for (char& c : text)
        if (c == ' ')
            c = '_';
        else if (!std::isalnum(static_cast<unsigned char>(c)))
            c = 'x';
    return text.empty() ? "empty" : text;
}

// clang-format off
const Row rows[] = {
    {"1.5 2 3.25 4\n", {"0", "1.5", "3.5", "6.75", "10.75"}},
    {"1 2 3 4", {"0", "1", "3", "6", "10"}},
    {"1 2 3 4 5", {"0", "1", "3", "6", "10"}},
    {"1.5 2\n", {"0", "1.5", "3.5", "3.5", "3.5"}},
    {"", {"0", "0", "0", "0", "0"}},
    {"abc", {"0", "0", "0", "0", "0"}},
    {"1,5 2", {"0", "1", "1", "1", "1"}},
    {"1.5.3 2", {"0", "1.5", "1.8", "3.8", "3.8"}},
    {"1-2+3", {"0", "1", "-1", "2", "2"}},
    {"1e 2", {"0", "1", "3", "3", "3"}},
    {"--1", {"0", "0", "0", "0", "0"}},
    {"007", {"0", "7", "7", "7", "7"}},
    {"3abc 4", {"0", "3", "3", "3", "3"}},
    {"0x1A", {"0", "0", "0", "0", "0"}},
    {"inf", {"0", "0", "0", "0", "0"}},
    {"1e400 2", {"0", "0", "0", "0", "0"}},
    {"-0", {"0", "-0", "0", "0", "0"}},
    {".5", {"0", "0.5", "0.5", "0.5", "0.5"}},
    {"1e16 1 -1e16", {"0", "1e+016", "1e+016", "1", "1"}},
    {"1e308 1e308 -1e308", {"0", "1e+308", "inf", "1e+308", "1e+308"}},
    {"0.1 0.2 -0.3", {"0", "0.1", "0.3", "2.77556e-017", "2.77556e-017"}},
    {"1234565 0.5", {"0", "1.23456e+006", "1.23457e+006", "1.23457e+006", "1.23457e+006"}},
    {"1000001", {"0", "1e+006", "1e+006", "1e+006", "1e+006"}},
    {"\n\n  1\n\t2\r\n", {"0", "1", "3", "3", "3"}},
    {"1e20 1234.5678 -1e20", {"0", "1e+020", "1e+020", "1232", "1232"}},
    {"4.94066e-324 -0 1.79769e308 1e-5", {"0", "4.94066e-324", "4.94066e-324", "1.79769e+308", "1.79769e+308"}},
    {"-1.7e308 -1.7e308 1.7e308 1.7e308", {"0", "-1.7e+308", "-inf", "-1.7e+308", "0"}},
    // One value in two spellings; rounded twice, the shorter reads one unit off.
    {"6514369946051e13 -65143699460510000000e6", {"0", "6.51437e+025", "0", "0", "0"}},
    // Strictly left to right: 2^64 + 1 is a tie, to 2^64; with the last two
    // swapped the sum is 0, right to left 2.
    {"18446744073709551616 1 -18446744073709551616 1", {"0", "1.84467e+019", "1.84467e+019", "0", "1"}},
};
// clang-format on

void PrintTo(const Row& r, std::ostream* os)
{
    *os << testing::PrintToString(r.input);
}

class Table : public testing::TestWithParam<Row> {};

TEST_P(Table, FromAPipe)
{
    expect_run(run(GetParam().input), results(GetParam().lines));
}

TEST_P(Table, FromAFile)
{
    ScratchFile file(GetParam().input);
    expect_run(run("", from_file(file.path)), results(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(Rows, Table, testing::ValuesIn(rows), [](const auto& info) {
    return std::to_string(info.index) + "_" + printable(info.param.input);
});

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

// Each number text is read as exactly the double that the C library's
// strtod, the reference, reads it as. adder is given "TEXT -EXACT", EXACT
// the exact decimal expansion of the reference's double, which any right
// reading takes as that double: the sums hold 64 significant bits, so the
// second is exactly adder's reading less the reference's, and must be 0.
// Two texts a run ("T1 -E1 T2 -E2"), so that a few hundred take seconds even
// under an emulator: the edges of the double's range, and a sample of each
// corpus file and of the recorded texts that rounding twice reads wrong.
struct Reference {
    std::string text;
    double value;
    bool out_of_range; // not read: it and every number after it count as zero
};

bool has_nonzero_digit(const std::string& text)
{
    const std::size_t mark = text.find_first_of("eE");
    return text.substr(0, mark).find_first_of("123456789") != std::string::npos;
}

Reference reference(const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // Out of range: too large (ERANGE, and a magnitude above 1), or nonzero
    // digits that read as zero. Not by the value's class: built with
    // -ffinite-math-only, a compiler may take every double for finite, and
    // fold away std::isinf and even a test of its bits (clang does).
    const bool too_large = errno == ERANGE && (value > 1 || value < -1);
    EXPECT_EQ(end, text.c_str() + text.size()) << "strtod does not read all of " << text;
    return {text, value, too_large || (value == 0 && has_nonzero_digit(text))};
}

// As adder writes a double: %.6g, with an exponent of at least three digits.
std::string as_adder_writes(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    std::string text = buffer;
    const std::size_t mark = text.find('e');
    if (mark != std::string::npos && text.size() - (mark + 2) < 3)
        text.insert(mark + 2, 3 - (text.size() - (mark + 2)), '0');
    return text;
}

// The negated exact decimal expansion of a double: glibc's %.800e writes
// every digit (767 at most), then zeros, which are dropped.
std::string negated_exact(double value)
{
    char buffer[832];
    std::snprintf(buffer, sizeof buffer, "%.800e", value);
    std::string text = buffer;
    const std::size_t mark = text.find('e');
    std::size_t last = text.find_last_not_of('0', mark - 1);
    if (text[last] == '.')
        --last;
    text.erase(last + 1, mark - (last + 1));
    return text[0] == '-' ? text.substr(1) : "-" + text;
}

// The number that follows a text: its negated double, or where it is out of
// range a 1 that must count as zero.
std::string follower(const Reference& r)
{
    return r.out_of_range ? "1" : negated_exact(r.value);
}

std::vector<std::string> sample_texts()
{
    // Zeros; beyond the range; around half the least subnormal, the least
    // normal and the largest double.
    // clang-format off
    std::vector<std::string> texts = {
        "0", "-0", "1e400", "-1e-400",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "4.9406564584124654e-324",
        "2.2250738585072011e-308",
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "-1.7976931348623159e308"};
    // clang-format on
    // Each corpus line is "f16 f32 f64 text", the text from column 31.
    for (const char* name : {"exhaustive-float16.txt", "freetype-2-7.txt", "google-wuffs.txt", "lemire-fast-float.txt",
                             "more-test-cases.txt", "tencent-rapidjson.txt"}) {
        std::ifstream in(std::string(CORPUS_DIR) + "/" + name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(31));
        EXPECT_GE(lines.size(), 30u) << CORPUS_DIR << "/" << name;
        for (std::size_t k = 0; k < 30 && k < lines.size(); ++k)
            texts.push_back(lines[k * lines.size() / 30]);
    }
    // Each line is "text bits".
    std::ifstream in(ADDER_ROUNDING_TEXTS);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line); ++count)
        if (count % 20 == 0)
            texts.push_back(line.substr(0, line.find(' ')));
    EXPECT_GE(count, 100u) << ADDER_ROUNDING_TEXTS;
    return texts;
}

// The five lines for "A -A" or "A -A B -B": the first text's double, then
// zeros, the second's double after a zero sum (to which -0 adds as +0).
std::string expected_output(const Reference& a, const Reference* b)
{
    std::vector<std::string> sums(5, "0");
    if (!a.out_of_range) {
        sums[1] = as_adder_writes(a.value);
        if (b != nullptr && !b->out_of_range && b->value != 0)
            sums[3] = as_adder_writes(b->value);
    }
    std::string text = prompt;
    for (const std::string& sum : sums)
        text += sum + line_end;
    return text;
}

TEST(Corpus, EachTextReadExactly)
{
    std::vector<Reference> refs;
    for (const std::string& text : sample_texts())
        refs.push_back(reference(text));
    int failed = 0;
    for (std::size_t i = 0; i < refs.size() && failed < 10;) {
        // An out-of-range text goes second, since no number after it is read.
        const Reference* a = &refs[i];
        const Reference* b = i + 1 < refs.size() ? &refs[i + 1] : nullptr;
        if (b != nullptr && a->out_of_range) {
            if (b->out_of_range)
                b = nullptr; // both out of range: one a run
            else
                std::swap(a, b);
        }
        i += b != nullptr ? 2 : 1;
        std::string input = a->text + " " + follower(*a);
        if (b != nullptr)
            input += " " + b->text + " " + follower(*b);
        const Outcome got = run(input + "\n");
        const std::string expected = expected_output(*a, b);
        if (got.out == expected && got.err.empty() && got.status == 0)
            continue;
        SCOPED_TRACE("input: " + input.substr(0, 300) + (input.size() > 300 ? "..." : ""));
        expect_run(got, expected);
        ++failed;
    }
    EXPECT_LT(failed, 10) << "stopped at the tenth run that failed";
    RecordProperty("texts", static_cast<int>(refs.size()));
}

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
    expect_run(run("1 2 3 4", launch), five_zeros);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmptyInput, testing::Values("closed", "/dev/null", "/"), [](const auto& info) {
    return std::string(info.index == 0 ? "closed" : info.index == 1 ? "dev_null" : "directory");
});

// Standard output that cannot be written: silence and status 0.
class BadOutput : public testing::TestWithParam<const char*> {};

TEST_P(BadOutput, IsIgnored)
{
    const std::string kind = GetParam();
    if (kind == "full")
        SKIP_UNLESS_PRESENT(access("/dev/full", W_OK) == 0, "/dev/full, the device that is always full");
    Launch launch;
    launch.setup = [&] {
        if (kind == "closed") {
            close(1);
        } else if (kind == "full") {
            redirect(1, "/dev/full", O_WRONLY);
        } else {
            int p[2];
            if (pipe(p) == 0) {
                close(p[0]);
                dup2(p[1], 1);
                close(p[1]);
            }
        }
    };
    expect_run(run("1 2 3 4\n", launch), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadOutput, testing::Values("closed", "full", "gone_reader"),
                         [](const auto& info) { return std::string(info.param); });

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

// A number text or a run of white space of any length is read in constant
// memory: ADDER_HUGE_INPUT_MIB of it (200 natively, 32 under an emulator,
// where each byte costs far more and any growth per byte still shows many
// times over), fed through a pipe, cost no more than "1 2 3 4" plus 1 MiB.
// The peak is adder's own, measured by the peak_rss launcher, or for
// WebAssembly the size of its memory, which the runner reports. The same
// bound holds under the sanitizers: adder allocates nothing as it reads, so
// their heap, quarantine and shadow memory do not grow with the input.
const std::vector<std::string> measured_adder = under_test({MEASURED_ADDER_COMMAND});

struct Measured {
    Outcome outcome;
    long peak_kib = -1;
};

Measured run_measured(const Input& input)
{
    ScratchFile report("");
    Launch launch;
    launch.argv = measured_adder;
    std::replace(launch.argv.begin(), launch.argv.end(), std::string("@REPORT@"), report.path);
    Measured m{run(input, launch)};
    std::ifstream(report.path) >> m.peak_kib;
    return m;
}

struct HugeCase {
    const char* name;
    const char* head;
    char filler;
    const char* tail;
    std::vector<const char*> lines;
};

void PrintTo(const HugeCase& c, std::ostream* os)
{
    *os << c.name;
}

class HugeInput : public testing::TestWithParam<HugeCase> {};

TEST_P(HugeInput, TakesConstantMemory)
{
    const Measured baseline = run_measured(Input("1 2 3 4"));
    expect_run(baseline.outcome, results({"0", "1", "3", "6", "10"}));
    ASSERT_GT(baseline.peak_kib, 0);

    const HugeCase& c = GetParam();
    const Measured got = run_measured(Input(c.head, c.filler, std::size_t{ADDER_HUGE_INPUT_MIB} << 20, c.tail));
    expect_run(got.outcome, results(c.lines));
    EXPECT_LE(got.peak_kib, baseline.peak_kib + 1024) << "peak RSS in KiB; for 1 2 3 4: " << baseline.peak_kib;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, HugeInput,
    testing::Values(HugeCase{"one_and_zeros", "1.", '0', " 2 3 4", {"0", "1", "3", "6", "10"}},
                    HugeCase{"white_space", "", ' ', "1 2 3 4", {"0", "1", "3", "6", "10"}},
                    HugeCase{"too_large", "1", '0', " 2 3 4", {"0", "0", "0", "0", "0"}},
                    HugeCase{"too_small", "0.", '0', "5 2 3 4", {"0", "0", "0", "0", "0"}},
                    HugeCase{"many_digits", "0.", '3', "e1 2 3 4", {"0", "3.33333", "5.33333", "8.33333", "12.3333"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// How long a test waits for something that must happen: far beyond what any
// run needs, even under an emulator on a loaded machine, since only a fault
// uses it all up.
constexpr int patience_ms = 120'000;

// Reads what fd gives within the deadline, until `until` is seen or the end.
std::string read_until(int fd, const std::string& until, int milliseconds = patience_ms)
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
    ScratchFile log("");
    Launch launch;
    launch.argv =
        std::vector<std::string>{
            "/usr/bin/strace", "-f", "-qq", "-e", "trace=write,writev", "-e", "signal=none", "-s", "64", "-o",
            log.path} +
        adder;
    // LeakSanitizer cannot work under ptrace; a sanitizer build must leave it off here.
    launch.env = {"ASAN_OPTIONS=detect_leaks=0"};
    SKIP_UNLESS_PRESENT(access(launch.argv[0].c_str(), X_OK) == 0, "/usr/bin/strace (apt-get install strace)");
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

const std::string terminal_prompt = "saisissez entre 0 et 4 nombres a additionner\r\n";

TEST(Terminal, NumbersOverSeveralLines)
{
    if (on_windows)
        GTEST_SKIP() << "a Windows console is not a pseudo-terminal, and wine gives the program none to test";
    Terminal terminal;
    ASSERT_GT(terminal.pid, 0);
    EXPECT_EQ(read_until(terminal.master, "\r\n"), terminal_prompt);
    terminal.type("1.5 2\n");
    EXPECT_EQ(read_until(terminal.master, "\r\n"), "1.5 2\r\n");
    terminal.type("\n3.25\n");
    terminal.type("4\n");
    EXPECT_EQ(terminal.rest(), "\r\n3.25\r\n4\r\n0\r\n1.5\r\n3.5\r\n6.75\r\n10.75\r\n");
    EXPECT_EQ(wait_for(terminal.pid, patience_ms), 0);
}

TEST(Terminal, EndOfInputAfterTwoNumbers)
{
    if (on_windows)
        GTEST_SKIP() << "a Windows console is not a pseudo-terminal, and wine gives the program none to test";
    Terminal terminal;
    ASSERT_GT(terminal.pid, 0);
    EXPECT_EQ(read_until(terminal.master, "\r\n"), terminal_prompt);
    terminal.type("1 2\n");
    EXPECT_EQ(read_until(terminal.master, "\r\n"), "1 2\r\n");
    terminal.type("\x04");
    EXPECT_EQ(terminal.rest(), "0\r\n1\r\n3\r\n3\r\n3\r\n");
    EXPECT_EQ(wait_for(terminal.pid, patience_ms), 0);
}

// adder sets the floating-point environment itself at start-up: a build
// whose start-up spoils it (spoiled_startup.cpp) prints what adder prints,
// and at exit writes on standard error the environment that the hardware
// then shows, which must be the one that adder sets.
const std::vector<std::string> spoiled_adder = {SPOILED_ADDER_COMMAND};

TEST(StartUp, SetsTheFloatingPointEnvironment)
{
    if (spoiled_adder.empty())
        GTEST_SKIP() << "this target has one floating-point environment, with nothing to spoil";
    Launch launch;
    launch.argv = spoiled_adder;
    const Outcome got = run("1.5 2 3.25 4\n", launch);
    EXPECT_EQ(got.out, results({"0", "1.5", "3.5", "6.75", "10.75"}));
    EXPECT_EQ(got.err, expected_environment() + line_end);
    EXPECT_EQ(got.status, 0);
}

} // namespace
