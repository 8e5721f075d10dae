// Every number text of a sample read as exactly its double, against the C
// library's strtod.
#include "harness.h"

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace {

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
    std::ifstream in(settings.rounding_texts);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line); ++count)
        if (count % 20 == 0)
            texts.push_back(line.substr(0, line.find(' ')));
    EXPECT_GE(count, 100u) << settings.rounding_texts;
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

} // namespace
