// Every text of the decimal-to-binary64 corpus reads as its expected double.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "number_text.h"

namespace {

// Tells a text that underflowed from one that is truly zero: "1e-400" has a nonzero digit before
// its exponent, "0.00e5" has none.
bool has_nonzero_digit(const std::string& text)
{
    for (char c : text) {
        // The exponent's own digits must not count: in "0e12" they only scale a zero.
        if (c == 'e' || c == 'E')
            return false;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

class Corpus : public testing::TestWithParam<const char*> {};

TEST_P(Corpus, ReadsEveryTextAsItsDouble)
{
    std::ifstream file(std::string(CORPUS_DIR) + "/" + GetParam());
    ASSERT_TRUE(file) << GetParam();
    int cases = 0;
    int mismatches = 0;
    // Stopping at 20 mismatches keeps a broken reader from flooding the log with a whole corpus
    // file.
    for (std::string line; std::getline(file, line) && mismatches < 20;) {
        // f16 f32 f64 text: the f64 bits are at 14..29, the text from 31.
        const std::uint64_t bits = std::stoull(line.substr(14, 16), nullptr, 16);
        const std::string text = line.substr(31);
        double want;
        std::memcpy(&want, &bits, sizeof want);
        // Shifting left by one drops the sign, so either infinity and either zero compare alike.
        // An expected infinity is out of range; an expected zero is so only if its text has a
        // nonzero digit.
        const bool out_of_range = bits << 1 == 0x7FF0000000000000ULL << 1 ||
                                  (bits << 1 == 0 && has_nonzero_digit(text));

        std::istringstream in(text);
        double got = 0;
        std::uint64_t got_bits = 0;
        read_number(in, got);
        std::memcpy(&got_bits, &got, sizeof got);
        ++cases;
        // The whole text must be consumed, and the stream must fail exactly when the value is out
        // of range. The doubles are compared as bits, since == would take -0 for 0; out of range,
        // the value stored is not checked.
        const bool ok = in.eof() && in.fail() == out_of_range && in.rdbuf()->in_avail() <= 0 &&
                        (out_of_range || got_bits == bits);
        if (!ok) {
            ++mismatches;
            ADD_FAILURE() << text << ": got " << std::hex << got_bits << (in.fail() ? " (failed)" : "")
                          << ", want " << bits << (out_of_range ? " (out of range)" : "");
        }
    }
    // A file that opens but holds no lines would otherwise pass.
    EXPECT_GT(cases, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, Corpus,
                         testing::Values("exhaustive-float16.txt", "freetype-2-7.txt", "google-wuffs.txt",
                                         "lemire-fast-float.txt", "more-test-cases.txt",
                                         "tencent-rapidjson.txt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name: "freetype-2-7.txt" becomes "freetype_2_7".
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
