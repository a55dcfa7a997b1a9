#pragma once
// Samples as the trace processing reads them: a NaN or infinite sample (a
// float record may store one) counts as 0, so one bad sample does not spread
// through a recursion, a running sum or a transform.

#include <cmath>
#include <vector>

inline double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Sets the non-finite samples of a working copy to 0.
inline void zeroNonFinite(std::vector<double>& samples)
{
    for (double& v : samples)
        v = finiteOrZero(v);
}
