// The integer accumulator against the x87 hardware, whose long double is the
// same format: every partial sum compared as a 64-bit-significand value and
// as the double it rounds to, bit for bit; live where this machine has an
// x87, and from sums recorded on one everywhere.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "soft_accumulator.h"
#include "sum_cases.h"

namespace {

long long cases_to_run()
{
    // Text that is not a number makes atoll return 0, and then the live test runs no case.
    const char* text = std::getenv("ADDER_DIFFERENTIAL_CASES");
    return text ? std::atoll(text) : 1'000'000;
}

TEST(Differential, SoftwareMatchesX87)
{
    // Outside a template the branch not taken is still compiled, so the code below must also build
    // where long double has another format.
    if constexpr (!x87) {
        GTEST_SKIP() << "no x87 long double on this machine to compare with";
    } else {
        Generator generator(live_seed);
        const long long cases = cases_to_run();
        long long run = 0;
        long long additions = 0;
        long long mismatches = 0;
        // The limit is tested between cases, so a case that mismatches after several terms can
        // carry the count past 10.
        for (; run < cases && mismatches < 10; ++run) {
            double x[4];
            const int n = generator.next(x);
            // volatile makes every partial sum a real store and load, so the compiler cannot work
            // the additions out beforehand or regroup them.
            volatile long double hardware = x[0];
            SoftAccumulator software = soft_from_double(x[0]);
            // The pass with k = 0 adds nothing: it checks the conversion of the first term alone,
            // so a fault there is not taken for one in soft_add.
            for (int k = 0; k < n; ++k) {
                if (k > 0) {
                    hardware = hardware + x[k];
                    software = soft_add(software, soft_from_double(x[k]));
                    ++additions;
                }
                const SoftAccumulator want = from_x87_image(x87_image(hardware));
                const double want_double = static_cast<double>(hardware);
                const double got_double = soft_to_double(software);
                // The accumulator's fields are compared as well as the double because a 64-bit
                // significand has 11 bits more than a double's; an error in those could vanish in
                // this rounding and surface after a later term. Comparing the doubles as bits
                // tells -0 from 0 and lets equal NaNs match.
                if (want.negative != software.negative || want.exponent != software.exponent ||
                    want.significand != software.significand ||
                    std::bit_cast<std::uint64_t>(want_double) != std::bit_cast<std::uint64_t>(got_double)) {
                    ++mismatches;
                    // std::hex stays in force on the stream, hence the std::dec before the second
                    // exponent.
                    ADD_FAILURE() << std::hexfloat << "terms " << x[0] << " " << x[1] << " " << x[2] << " " << x[3]
                                  << " after " << k + 1 << ": got " << got_double << " (" << software.negative << " "
                                  << software.exponent << " " << std::hex << software.significand << "), want "
                                  << want_double << " (" << want.negative << " " << std::dec << want.exponent << " "
                                  << std::hex << want.significand << ")";
                }
            }
        }
        std::cout << "differential: " << run << " cases, " << additions << " additions, " << mismatches
                  << " mismatches\n";
        EXPECT_EQ(mismatches, 0);
    }
}

// The same comparison on any machine: sums recorded on an x87 by
// write_sum_vectors, replayed here through the integer accumulator.
TEST(Differential, SoftwareMatchesRecordedX87)
{
    const std::string path = ADDER_SUM_VECTORS;
    if (path.empty())
        GTEST_SKIP() << "no recorded sums: the build machine has no x87 to record them";
    std::FILE* in = std::fopen(path.c_str(), "r");
    ASSERT_NE(in, nullptr) << path;
    long long cases = 0;
    long long mismatches = 0;
    int n;
    // Ends at the end of the file, or at anything that is not a number where a case should start;
    // the count of cases at the end tells the two apart.
    while (mismatches < 10 && std::fscanf(in, "%d", &n) == 1) {
        ++cases;
        std::uint64_t terms[4];
        // A line holds four terms whatever n is, so all are read to reach the sums. They are read
        // as integers, which keeps the conversion of decimal text out of the test.
        for (std::uint64_t& term : terms)
            ASSERT_EQ(std::fscanf(in, "%" SCNx64, &term), 1) << "case " << cases;
        SoftAccumulator software = soft_from_double(std::bit_cast<double>(terms[0]));
        // n must be at most 4, the size of terms. A mismatch does not leave this loop, since the
        // rest of the line has to be read before the next case can start.
        for (int k = 0; k < n; ++k) {
            X87Image want;
            std::uint64_t want_double;
            // A first term of 1 is recorded as 3fff.8000000000000000 3ff0000000000000. A short
            // read ends the test at once, as the place in the file is then lost.
            ASSERT_EQ(std::fscanf(in, "%" SCNx16 ".%" SCNx64 " %" SCNx64, &want.sign_exponent, &want.significand,
                                  &want_double),
                      3)
                << "case " << cases;
            if (k > 0)
                software = soft_add(software, soft_from_double(std::bit_cast<double>(terms[k])));
            const SoftAccumulator expected = from_x87_image(want);
            const std::uint64_t got_double = std::bit_cast<std::uint64_t>(soft_to_double(software));
            if (expected.negative != software.negative || expected.exponent != software.exponent ||
                expected.significand != software.significand || got_double != want_double) {
                ++mismatches;
                ADD_FAILURE() << "case " << cases << " after term " << k + 1 << ": got " << std::hex << got_double
                              << " (" << software.negative << " " << std::dec << software.exponent << " " << std::hex
                              << software.significand << "), want " << want_double << " (" << want.sign_exponent << "."
                              << want.significand << ")";
            }
        }
    }
    std::fclose(in);
    std::cout << "recorded differential: " << cases << " cases, " << mismatches << " mismatches\n";
    EXPECT_EQ(mismatches, 0);
    // Ten mismatches stop the replay early, so the count of cases means something only when there
    // were none.
    if (mismatches == 0) {
        EXPECT_EQ(cases, ADDER_SUM_VECTOR_CASES) << "the file of recorded sums is cut short";
    }
}

} // namespace
