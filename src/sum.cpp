#include "sum.h"

// Each addition is rounded once to the 64-bit significand; the additions go
// strictly left to right, so three terms are (a + b) + c.

Accumulator sum()
{
    return to_accumulator(0.0);
}

Accumulator sum(double a)
{
    return to_accumulator(a);
}

Accumulator sum(double a, double b)
{
    return add(sum(a), b);
}

Accumulator sum(double a, double b, double c)
{
    return add(sum(a, b), c);
}

Accumulator sum(double a, double b, double c, double d)
{
    return add(sum(a, b, c), d);
}
