#ifndef FRACTALMATH_KERNELSTEPS_H
#define FRACTALMATH_KERNELSTEPS_H

// The arithmetic of one kernel step, shared by the scalar and the vector loops so that
// both give the same bits. The value type T is double or a vector of doubles (with an
// overload of magnitude). Everything here has internal linkage: the vector loops are
// compiled per instruction set, and no copy built for one set may stand in for another.

#include "formula.h"

#include <cmath>

namespace FractalMath {

// |z|^2 at or beyond this has escaped (radius 8); NaN never escapes.
constexpr double bailout = 64.0;
// ln(ln 4096), the smoothing constant.
constexpr double smoothingConstant = 2.118393729206336;

static constexpr double lnOfExponent(int n)
{
    return n == 2 ? 0.6931471805599453
         : n == 3 ? 1.0986122886681098
         : n == 4 ? 1.3862943611198906
         : n == 5 ? 1.6094379124341003
                  : 1.791759469228055;
}

// The smoothed escape value of a point that escaped at index k with z_k = (x, y).
static inline double escapeValue(int k, double x, double y, double lnExponent)
{
    const double modulus = std::sqrt(x * x + y * y);
    return std::sqrt(k + (smoothingConstant - std::log(std::log(modulus))) / lnExponent);
}

static inline double magnitude(double v)
{
    return std::fabs(v);
}

// The same for a vector of doubles: the sign bits cleared, as fabs does.
template<typename V>
static inline V magnitude(V v)
{
    typedef long long Bits __attribute__((vector_size(sizeof(V))));
    Bits bits = reinterpret_cast<Bits>(v);
    bits &= 0x7FFFFFFFFFFFFFFFLL;
    return reinterpret_cast<V>(bits);
}

// T(z) of the formula, applied to z before every power.
template<int F, typename T>
static inline void applyFormula(T& x, T& y)
{
    if constexpr (F == Conjugate) {
        y = -y;
    } else if constexpr (F == Absolute) {
        x = magnitude(x);
        y = magnitude(y);
    } else if constexpr (F == AbsoluteImaginary) {
        y = magnitude(y);
    }
}

// w^N of w = (u, v) by plain complex products, given uu = u*u and vv = v*v (the squares
// of the escape test, which T does not change): w^2 = (u^2 - v^2, 2uv), w^3 = w w^2,
// w^4 = (w^2)^2, w^5 = w (w^2)^2, w^6 = (w^3)^2.
template<int N, typename T>
static inline void integerPower(T u, T v, T uu, T vv, T& outX, T& outY)
{
    const T u2 = uu - vv;
    const T v2 = 2.0 * u * v;
    if constexpr (N == 2) {
        outX = u2;
        outY = v2;
    } else if constexpr (N == 3) {
        outX = u * u2 - v * v2;
        outY = u * v2 + v * u2;
    } else if constexpr (N == 4) {
        outX = u2 * u2 - v2 * v2;
        outY = 2.0 * u2 * v2;
    } else if constexpr (N == 5) {
        const T u4 = u2 * u2 - v2 * v2;
        const T v4 = 2.0 * u2 * v2;
        outX = u * u4 - v * v4;
        outY = u * v4 + v * u4;
    } else {
        static_assert(N == 6, "integer exponents run from 2 to 6");
        const T u3 = u * u2 - v * v2;
        const T v3 = u * v2 + v * u2;
        outX = u3 * u3 - v3 * v3;
        outY = 2.0 * u3 * v3;
    }
}

}

#endif
