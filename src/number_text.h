// The console's number text, in both directions.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>

// Reads one number of the chain: skips white space, takes the longest run of
// bytes that fits the number pattern and converts it, leaving the byte after
// it unread. A read that finds no number, or one out of range for double,
// fails the stream and leaves x as it was; the end of the input sets eofbit.
// Once the stream is no longer good, it does nothing.
std::istream& read_number(std::istream& in, double& x);

// Room for the text that format_number writes: its longest,
// "-1.23457e-308" and the like, has 13 bytes.
constexpr std::size_t number_text_size = 16;

// Writes x with six significant digits, in fixed form when the decimal
// exponent X is in [-4, 6) and in exponent form otherwise, the exponent padded
// to exponent_width digits. Returns the text's length; nothing is terminated.
std::size_t format_number(char (&text)[number_text_size], double x, int exponent_width);

// The exponent width that the environment asks for: 2 when
// PRINTF_EXPONENT_DIGITS starts with 0, 1 or 2, otherwise 3.
int exponent_width();

// Writes x as format_number does, with the environment's exponent width.
std::ostream& write_number(std::ostream& out, double x);
