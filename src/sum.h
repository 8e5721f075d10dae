// The partial sums: five overloads, one per count of numbers.
#pragma once

#include "accumulator.h"

Accumulator sum();
Accumulator sum(double a);
Accumulator sum(double a, double b);
Accumulator sum(double a, double b, double c);
Accumulator sum(double a, double b, double c, double d);
