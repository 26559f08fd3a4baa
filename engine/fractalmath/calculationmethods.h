#ifndef FRACTALMATH_CALCULATIONMETHODS_H
#define FRACTALMATH_CALCULATIONMETHODS_H

#include "calculationmethod.h"
#include "escapevalue.h"
#include "formula.h"

#include <cmath>

namespace FractalMath {

struct MandelbrotParameters
{
    double exponent = 2.0;
};

struct JuliaParameters : MandelbrotParameters
{
    double juliaConstant[2] = {0.0, 0.0};
};

struct MandelbrotFastParameters
{
};

struct JuliaFastParameters : MandelbrotFastParameters
{
    double juliaConstant[2] = {0.0, 0.0};
};

// T(z) of the formula, applied to z before every power.
template<int F>
inline void applyFormula(double& x, double& y)
{
    if constexpr (F == Conjugate) {
        y = -y;
    } else if constexpr (F == Absolute) {
        x = std::fabs(x);
        y = std::fabs(y);
    } else if constexpr (F == AbsoluteImaginary) {
        y = std::fabs(y);
    }
}

// w^N by plain complex products: w^2 = (u^2 - v^2, 2uv), w^3 = w w^2, w^4 = (w^2)^2,
// w^5 = w (w^2)^2, w^6 = (w^3)^2.
template<int N>
inline void integerPower(double u, double v, double& outX, double& outY)
{
    const double u2 = u * u - v * v;
    const double v2 = 2.0 * u * v;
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
        const double u4 = u2 * u2 - v2 * v2;
        const double v4 = 2.0 * u2 * v2;
        outX = u * u4 - v * v4;
        outY = u * v4 + v * u4;
    } else {
        static_assert(N == 6, "integer exponents run from 2 to 6");
        const double u3 = u * u2 - v * v2;
        const double v3 = u * v2 + v * u2;
        outX = u3 * u3 - v3 * v3;
        outY = 2.0 * u3 * v3;
    }
}

// The escape loop with an integer exponent, shared by the Mandelbrot and Julia classes.
template<int N, int F>
inline double iterateFast(int maxIterations, double x, double y, double cx, double cy)
{
    if (maxIterations <= 0)
        return 0.0;
    for (int k = 0;; ++k) {
        if (x * x + y * y >= bailout)
            return escapeValue(k, x, y, lnOfExponent(N));
        if (k == maxIterations - 1)
            return 0.0;
        applyFormula<F>(x, y);
        double px;
        double py;
        integerPower<N>(x, y, px, py);
        x = px + cx;
        y = py + cy;
    }
}

// The escape loop with a real exponent p in polar form.
template<int F>
inline double iterateReal(int maxIterations, double x, double y, double cx, double cy, double p)
{
    if (maxIterations <= 0)
        return 0.0;
    const double lnExponent = std::log(p);
    for (int k = 0;; ++k) {
        const double r2 = x * x + y * y;
        if (r2 >= bailout)
            return escapeValue(k, x, y, lnExponent);
        if (k == maxIterations - 1)
            return 0.0;
        applyFormula<F>(x, y);
        const double modulus = std::exp(0.5 * p * std::log(r2));
        const double theta = p * std::atan2(y, x);
        x = modulus * std::cos(theta) + cx;
        y = modulus * std::sin(theta) + cy;
    }
}

template<int F>
class MandelbrotCalculationMethod : public CalculationMethod, public MandelbrotParameters
{
public:
    explicit MandelbrotCalculationMethod(double p) { exponent = p; }
    double calculate(double x, double y, int maxIterations) const override
    {
        return iterateReal<F>(maxIterations, x, y, x, y, exponent);
    }
};

template<int F>
class JuliaCalculationMethod : public CalculationMethod, public JuliaParameters
{
public:
    JuliaCalculationMethod(double cx, double cy, double p)
    {
        exponent = p;
        juliaConstant[0] = cx;
        juliaConstant[1] = cy;
    }
    double calculate(double x, double y, int maxIterations) const override
    {
        return iterateReal<F>(maxIterations, x, y, juliaConstant[0], juliaConstant[1], exponent);
    }
};

template<int N, int F>
class MandelbrotFastCalculationMethod : public CalculationMethod, public MandelbrotFastParameters
{
public:
    double calculate(double x, double y, int maxIterations) const override
    {
        return iterateFast<N, F>(maxIterations, x, y, x, y);
    }
};

template<int N, int F>
class JuliaFastCalculationMethod : public CalculationMethod, public JuliaFastParameters
{
public:
    JuliaFastCalculationMethod(double cx, double cy)
    {
        juliaConstant[0] = cx;
        juliaConstant[1] = cy;
    }
    double calculate(double x, double y, int maxIterations) const override
    {
        return iterateFast<N, F>(maxIterations, x, y, juliaConstant[0], juliaConstant[1]);
    }
};

}

#endif
