/*
 * Concrete calculation methods, built from two escape loops. The fast classes use a template
 * integer exponent and plain products through integerPower; the other classes use a stored real
 * exponent in polar form. The Mandelbrot classes pass the point as both the start z and c, and the
 * Julia classes add their stored constant. The fast classes send a whole batch to the vector loop
 * of the current kernel path and use the base point-by-point loop when there is none.
 */
#ifndef FRACTALMATH_CALCULATIONMETHODS_H
#define FRACTALMATH_CALCULATIONMETHODS_H

#include "calculationmethod.h"
#include "kernelpath.h"
#include "kernelsteps.h"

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

// Empty, because the fast classes carry the exponent as the template argument N.
struct MandelbrotFastParameters
{
};

struct JuliaFastParameters : MandelbrotFastParameters
{
    double juliaConstant[2] = {0.0, 0.0};
};

// The escape loop with an integer exponent, shared by the Mandelbrot and Julia classes.
template<int N, int F>
inline double iterateFast(int maxIterations, double x, double y, double cx, double cy)
{
    if (maxIterations <= 0)
        return 0.0;
    // z_0 is tested before any step, so a point already outside radius 8 returns escapeValue(0,
    // ...); NaN fails every test and runs to the limit, giving 0.
    for (int k = 0;; ++k) {
        const double xx = x * x;
        const double yy = y * y;
        if (xx + yy >= bailout)
            return escapeValue(k, x, y, lnOfExponent(N));
        // At most maxIterations points z_0 .. z_{maxIterations-1} are tested; with maxIterations 3
        // that is three tests and two powers.
        if (k == maxIterations - 1)
            return 0.0;
        // The formulas only flip signs, so xx and yy from the escape test are still the squares of
        // the transformed z that integerPower needs.
        applyFormula<F>(x, y);
        double px;
        double py;
        integerPower<N>(x, y, xx, yy, px, py);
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
        // |z|^p as exp(p/2 * ln r2); the transform keeps r2, and r2 = 0 gives ln = -inf and
        // modulus 0, so z = 0 steps straight to c.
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
    void calculateBatch(const double* xs, const double* ys, double* values, int count,
                        int maxIterations) const override
    {
        // The path is looked up at every batch, so setKernelPath affects the next batch; a null
        // julia pointer makes the vector loop use each point as c.
        if (BatchFunction batch = batchFunction(N, F))
            batch(xs, ys, values, count, maxIterations, nullptr);
        else
            CalculationMethod::calculateBatch(xs, ys, values, count, maxIterations);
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
    void calculateBatch(const double* xs, const double* ys, double* values, int count,
                        int maxIterations) const override
    {
        // Passes the two-element constant array, [0] real and [1] imaginary, as the vector loop's
        // c.
        if (BatchFunction batch = batchFunction(N, F))
            batch(xs, ys, values, count, maxIterations, juliaConstant);
        else
            CalculationMethod::calculateBatch(xs, ys, values, count, maxIterations);
    }
};

}

#endif
