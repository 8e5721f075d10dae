// adder: asks for up to four numbers and prints their five partial sums.
#include <iostream>
#if ADDER_HAVE_SIGPIPE
#include <csignal>
#endif

#include "floating_point_environment.h"
#include "input_position.h"
#include "number_text.h"
#include "sum.h"

namespace {

// The one rounding of a sum to double, then its line, shown at once.
void write_line(Accumulator s)
{
    write_number(std::cout, to_double(s)) << '\n' << std::flush;
}

} // namespace

int main()
{
    set_floating_point_environment();
#if ADDER_HAVE_SIGPIPE
    // A reader that has gone away must fail the write, not end the process.
    (void)std::signal(SIGPIPE, SIG_IGN); // cannot fail for a valid signal
#endif

    double x1 = 0.0;
    double x2 = 0.0;
    double x3 = 0.0;
    double x4 = 0.0;
    prepare_input_position();
    std::cout << "saisissez entre 0 et 4 nombres a additionner\n" << std::flush;
    read_number(read_number(read_number(read_number(std::cin, x1), x2), x3), x4);
    return_read_ahead();

    write_line(sum());
    write_line(sum(x1));
    write_line(sum(x1, x2));
    write_line(sum(x1, x2, x3));
    write_line(sum(x1, x2, x3, x4));
    return 0;
}
