#ifndef FRACTALMATH_ESCAPEVALUE_H
#define FRACTALMATH_ESCAPEVALUE_H

#include <cmath>

namespace FractalMath {

// |z|^2 at or beyond this has escaped (radius 8); NaN never escapes.
constexpr double bailout = 64.0;
// ln(ln 4096), the smoothing constant.
constexpr double smoothingConstant = 2.118393729206336;

constexpr double ln2 = 0.6931471805599453;
constexpr double ln3 = 1.0986122886681098;
constexpr double ln4 = 1.3862943611198906;
constexpr double ln5 = 1.6094379124341003;
constexpr double ln6 = 1.791759469228055;

constexpr double lnOfExponent(int n)
{
    return n == 2 ? ln2 : n == 3 ? ln3 : n == 4 ? ln4 : n == 5 ? ln5 : ln6;
}

// The smoothed escape value of a point that escaped at index k with z_k = (x, y).
inline double escapeValue(int k, double x, double y, double lnExponent)
{
    const double modulus = std::sqrt(x * x + y * y);
    return std::sqrt(k + (smoothingConstant - std::log(std::log(modulus))) / lnExponent);
}

}

#endif
