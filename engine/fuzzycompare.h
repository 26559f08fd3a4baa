#ifndef FUZZYCOMPARE_H
#define FUZZYCOMPARE_H

#include <cmath>

// Relative comparison used by the records' equality: |a - b| <= 1e-12 * min(|a|, |b|),
// so zero equals only zero and NaN equals nothing.
inline bool fuzzyCompare(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::fmin(std::fabs(a), std::fabs(b));
}

#endif
