#include "sum.h"

// Each addition is rounded once to the 64-bit significand; the additions go
// strictly left to right, so three terms are (a + b) + c.

Accumulator sum()
{
    return 0.0L;
}

Accumulator sum(double a)
{
    return a;
}

Accumulator sum(double a, double b)
{
    return sum(a) + b;
}

Accumulator sum(double a, double b, double c)
{
    return sum(a, b) + c;
}

Accumulator sum(double a, double b, double c, double d)
{
    return sum(a, b, c) + d;
}
