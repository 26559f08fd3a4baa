/*
 * Builds the calculation method for a fractal type and gives methods a per-point batch loop.
 * Integer exponents 2 to 6 map to fast class instantiations, one per exponent and formula, so both
 * are compile-time constants. Real exponents use a class templated on the formula alone that takes
 * the exponent at run time. Julia variants also receive the constant. Each method is created with
 * new and handed to the caller. An unsupported kind, exponent, formula or mode yields null.
 */
#include "calculationmethod.h"

#include "calculationmethods.h"
#include "fractaltype.h"

namespace FractalMath {

// Fills values with calculate() one point at a time; xs, ys and values must each hold count
// entries.
void CalculationMethod::calculateBatch(const double* xs, const double* ys, double* values, int count,
                                       int maxIterations) const
{
    for (int i = 0; i < count; ++i)
        values[i] = calculate(xs[i], ys[i], maxIterations);
}

namespace {

template<int N>
CalculationMethod* mandelbrotFast(int formula)
{
    // Each formula has its own instantiation; any other value gives null.
    switch (formula) {
    case Normal: return new MandelbrotFastCalculationMethod<N, Normal>;
    case Conjugate: return new MandelbrotFastCalculationMethod<N, Conjugate>;
    case Absolute: return new MandelbrotFastCalculationMethod<N, Absolute>;
    case AbsoluteImaginary: return new MandelbrotFastCalculationMethod<N, AbsoluteImaginary>;
    }
    return nullptr;
}

template<int N>
CalculationMethod* juliaFast(double cx, double cy, int formula)
{
    switch (formula) {
    case Normal: return new JuliaFastCalculationMethod<N, Normal>(cx, cy);
    case Conjugate: return new JuliaFastCalculationMethod<N, Conjugate>(cx, cy);
    case Absolute: return new JuliaFastCalculationMethod<N, Absolute>(cx, cy);
    case AbsoluteImaginary: return new JuliaFastCalculationMethod<N, AbsoluteImaginary>(cx, cy);
    }
    return nullptr;
}

}

CalculationMethod* createMandelbrotFastMethod(int exponent, int formula)
{
    // An exponent outside 2..6, such as 7, gives no method.
    switch (exponent) {
    case 2: return mandelbrotFast<2>(formula);
    case 3: return mandelbrotFast<3>(formula);
    case 4: return mandelbrotFast<4>(formula);
    case 5: return mandelbrotFast<5>(formula);
    case 6: return mandelbrotFast<6>(formula);
    }
    return nullptr;
}

CalculationMethod* createJuliaFastMethod(double cx, double cy, int exponent, int formula)
{
    switch (exponent) {
    case 2: return juliaFast<2>(cx, cy, formula);
    case 3: return juliaFast<3>(cx, cy, formula);
    case 4: return juliaFast<4>(cx, cy, formula);
    case 5: return juliaFast<5>(cx, cy, formula);
    case 6: return juliaFast<6>(cx, cy, formula);
    }
    return nullptr;
}

// The real exponent passes through unchanged, and only the formula picks the class.
CalculationMethod* createMandelbrotMethod(double exponent, int formula)
{
    switch (formula) {
    case Normal: return new MandelbrotCalculationMethod<Normal>(exponent);
    case Conjugate: return new MandelbrotCalculationMethod<Conjugate>(exponent);
    case Absolute: return new MandelbrotCalculationMethod<Absolute>(exponent);
    case AbsoluteImaginary: return new MandelbrotCalculationMethod<AbsoluteImaginary>(exponent);
    }
    return nullptr;
}

CalculationMethod* createJuliaMethod(double cx, double cy, double exponent, int formula)
{
    switch (formula) {
    case Normal: return new JuliaCalculationMethod<Normal>(cx, cy, exponent);
    case Conjugate: return new JuliaCalculationMethod<Conjugate>(cx, cy, exponent);
    case Absolute: return new JuliaCalculationMethod<Absolute>(cx, cy, exponent);
    case AbsoluteImaginary: return new JuliaCalculationMethod<AbsoluteImaginary>(cx, cy, exponent);
    }
    return nullptr;
}

// Kinds other than Mandelbrot and Julia never come from the editors: they get no method.
CalculationMethod* createCalculationMethod(const FractalType& type)
{
    if (type.kind != FractalType::Mandelbrot && type.kind != FractalType::Julia)
        return nullptr;
    const bool julia = type.kind == FractalType::Julia;
    // The constant is read for every kind but passed on only to Julia methods.
    const double cx = type.juliaConstant.x();
    const double cy = type.juliaConstant.y();
    switch (type.exponentMode) {
    case FractalType::IntegerExponent:
        return julia ? createJuliaFastMethod(cx, cy, type.integerExponent, type.formula)
                     : createMandelbrotFastMethod(type.integerExponent, type.formula);
    case FractalType::RealExponent:
        return julia ? createJuliaMethod(cx, cy, type.realExponent, type.formula)
                     : createMandelbrotMethod(type.realExponent, type.formula);
    }
    return nullptr;
}

}
