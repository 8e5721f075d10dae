// Every text of the decimal-to-binary64 corpus, and every recorded text where
// rounding twice goes wrong, reads as its expected double, as it stands and
// in other spellings of the same value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "number_text.h"

namespace {

bool has_nonzero_digit(const std::string& text)
{
    for (char c : text) {
        if (c == 'e' || c == 'E')
            return false;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

// The text's parts: sign, mantissa and exponent as written (the exponent
// with its mark), the mantissa's digits with the point taken out, how many of
// them came before the point, and the exponent's value if it fits.
struct Parts {
    std::string sign;
    std::string mantissa;
    std::string exponent_text;
    std::string digits;
    std::size_t before_point;
    long long exponent;
    bool exponent_fits;
};

Parts split(const std::string& text)
{
    Parts p{};
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        p.sign = text[i++];
    const std::size_t mark = text.find_first_of("eE", i);
    p.mantissa = text.substr(i, mark == std::string::npos ? std::string::npos : mark - i);
    const std::size_t point = p.mantissa.find('.');
    p.before_point = point == std::string::npos ? p.mantissa.size() : point;
    p.digits = p.mantissa;
    if (point != std::string::npos)
        p.digits.erase(point, 1);
    p.exponent_fits = true;
    if (mark != std::string::npos) {
        p.exponent_text = text.substr(mark);
        p.exponent_fits = p.exponent_text.size() < 13;
        p.exponent = p.exponent_fits ? std::stoll(p.exponent_text.substr(1)) : 0;
    }
    return p;
}

constexpr std::size_t padding = 2000;

// Texts of the same value: padded with leading zeros, with trailing zeros
// after a point, and with every digit moved before the point (the exponent
// taking the difference), after the first, and all after it.
std::vector<std::string> variants(const std::string& text)
{
    const Parts p = split(text);
    std::vector<std::string> out;
    out.push_back(p.sign + std::string(padding, '0') + p.mantissa + p.exponent_text);
    const bool has_point = p.before_point < p.mantissa.size();
    out.push_back(p.sign + p.mantissa + (has_point ? "" : ".") + std::string(padding, '0') + p.exponent_text);
    if (p.exponent_fits) {
        const long long after = static_cast<long long>(p.digits.size() - p.before_point);
        out.push_back(p.sign + p.digits + "e" + std::to_string(p.exponent - after));
        out.push_back(p.sign + "." + p.digits + "e" +
                      std::to_string(p.exponent + static_cast<long long>(p.before_point)));
        out.push_back(p.sign + p.digits.substr(0, 1) + "." + p.digits.substr(1) + "e" +
                      std::to_string(p.exponent + static_cast<long long>(p.before_point) - 1));
        out.push_back(p.sign + p.digits + std::string(padding, '0') + "e" +
                      std::to_string(p.exponent - after - static_cast<long long>(padding)));
    }
    return out;
}

// The next line of the file, without its line feed; false at the end. C
// streams, since not every C++ library has file streams (WASI's has not).
bool read_line(std::FILE* file, std::string& line)
{
    line.clear();
    for (int c; (c = std::getc(file)) != EOF && c != '\n';)
        line.push_back(static_cast<char>(c));
    return !line.empty() || !std::feof(file);
}

class Corpus : public testing::TestWithParam<const char*> {};

TEST_P(Corpus, ReadsEachTextExactly)
{
    const std::string path = std::string(CORPUS_DIR) + "/" + GetParam();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), std::fclose);
    ASSERT_TRUE(file) << path;
    int cases = 0;
    int mismatches = 0;
    for (std::string line; read_line(file.get(), line) && mismatches < 20;) {
        // f16 f32 f64 text: the f64 bits are at 14..29, the text from 31.
        const std::uint64_t bits = std::stoull(line.substr(14, 16), nullptr, 16);
        const std::string text = line.substr(31);
        const bool out_of_range =
            bits << 1 == 0x7FF0000000000000ULL << 1 || (bits << 1 == 0 && has_nonzero_digit(text));
        std::vector<std::string> texts = variants(text);
        texts.insert(texts.begin(), text);
        for (const std::string& t : texts) {
            std::istringstream in(t);
            double got = 0;
            std::uint64_t got_bits = 0;
            read_number(in, got);
            std::memcpy(&got_bits, &got, sizeof got);
            ++cases;
            const bool ok = in.eof() && in.fail() == out_of_range && in.rdbuf()->in_avail() <= 0 &&
                            (out_of_range || got_bits == bits);
            if (!ok) {
                ++mismatches;
                ADD_FAILURE() << t.substr(0, 200) << (t.size() > 200 ? "..." : "") << " (from " << text << "): got "
                              << std::hex << got_bits << (in.fail() ? " (failed)" : "") << ", want " << bits
                              << (out_of_range ? " (out of range)" : "");
            }
        }
    }
    EXPECT_GT(cases, 0);
    RecordProperty("texts", cases);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, Corpus,
                         testing::Values("exhaustive-float16.txt", "freetype-2-7.txt", "google-wuffs.txt",
                                         "lemire-fast-float.txt", "more-test-cases.txt",
                                         "tencent-rapidjson.txt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });
// clang-format on

// Texts digits × 10^e and digits / 10^e (e up to 22) where rounding first to
// a 64-bit significand and then to a double gives the wrong double, recorded
// with the right one by write_rounding_texts, which works them out in
// integers. Each must read as its double in every spelling: the short ones
// are those that a conversion might compute in floating-point arithmetic,
// as the text stands or from digits and a power of ten.
std::vector<std::string> spellings(const std::string& text)
{
    std::vector<std::string> out = variants(text);
    out.insert(out.begin(), text);
    const Parts p = split(text); // digits, then e and a power of ten
    out.push_back(p.digits + ".000e" + std::to_string(p.exponent));
    out.push_back(p.digits + "0000000e" + std::to_string(p.exponent - 7));
    std::string digits = p.digits;
    long long exponent = p.exponent;
    for (; digits.size() > 1 && digits.back() == '0'; digits.pop_back())
        ++exponent; // digits ending in zeros: fewer digits, a larger power
    out.push_back(digits + "e" + std::to_string(exponent));
    out.push_back("+" + digits + (exponent < 0 ? "E" : "E+") + std::to_string(exponent));
    // With no exponent at all.
    if (exponent >= 0) {
        out.push_back(digits + std::string(static_cast<std::size_t>(exponent), '0'));
    } else {
        const std::size_t after = static_cast<std::size_t>(-exponent);
        if (digits.size() <= after)
            digits.insert(0, after + 1 - digits.size(), '0');
        out.push_back(digits.insert(digits.size() - after, "."));
    }
    return out;
}

TEST(RoundingTexts, ReadAsTheirDoubleInEverySpelling)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(ADDER_ROUNDING_TEXTS, "r"), std::fclose);
    ASSERT_TRUE(file) << ADDER_ROUNDING_TEXTS;
    int texts = 0;
    int mismatches = 0;
    for (std::string line; read_line(file.get(), line) && mismatches < 20;) {
        const std::size_t blank = line.find(' ');
        const std::string text = line.substr(0, blank);
        const std::uint64_t bits = std::stoull(line.substr(blank + 1), nullptr, 16);
        ++texts;
        for (const std::string& t : spellings(text)) {
            std::istringstream in(t);
            double got = 0;
            read_number(in, got);
            std::uint64_t got_bits = 0;
            std::memcpy(&got_bits, &got, sizeof got);
            if (!in.eof() || in.fail() || got_bits != bits) {
                ++mismatches;
                ADD_FAILURE() << t.substr(0, 100) << (t.size() > 100 ? "..." : "") << " (from " << text << "): got "
                              << std::hex << got_bits << (in.fail() ? " (failed)" : "") << ", want " << bits;
            }
        }
    }
    if (mismatches == 0) {
        EXPECT_EQ(texts, ADDER_ROUNDING_TEXT_COUNT) << "the file of recorded texts is cut short";
    }
}

} // namespace
