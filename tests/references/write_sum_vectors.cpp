// write_sum_vectors COUNT FILE: runs COUNT sums on the x87 and writes each,
// one line a case, as test vectors for machines without one:
//   n a b c d  S1 D1 ... Sn Dn
// n terms (1 to 4) of which the first n count; a to d as the 16 hex digits of
// each double; after the k-th term, the x87 partial sum Sk as SEEE.MMMMMMMMMMMMMMMM
// (sign and biased exponent, then the 64-bit significand) and Dk, the double it
// rounds to. Exits 2 where long double is not the x87 format.
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "floating_point_environment.h"
#include "sum_cases.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 1;
    if (!x87)
        return 2;
    // The x87 at 64-bit precision, as the replay expects, whatever the
    // start-up that the flags linked (-mpc64 leaves it at 53 bits).
    set_floating_point_environment();
    const long long count = std::atoll(argv[1]);
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out)
        return 1;
    Generator generator(recorded_seed);
    for (long long i = 0; i < count; ++i) {
        double x[4];
        const int n = generator.next(x);
        std::fprintf(out, "%d", n);
        for (double term : x)
            std::fprintf(out, " %016" PRIx64, std::bit_cast<std::uint64_t>(term));
        volatile long double sum = x[0];
        for (int k = 0; k < n; ++k) {
            if (k > 0)
                sum = sum + x[k];
            const X87Image image = x87_image(sum);
            const double rounded = static_cast<double>(sum);
            std::fprintf(out, " %04" PRIx16 ".%016" PRIx64 " %016" PRIx64, image.sign_exponent, image.significand,
                         std::bit_cast<std::uint64_t>(rounded));
        }
        std::fputc('\n', out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
