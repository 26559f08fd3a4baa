#ifndef FRACTALMATH_CALCULATIONMETHOD_H
#define FRACTALMATH_CALCULATIONMETHOD_H

struct FractalType;

namespace FractalMath {

// Turns one point of the complex plane into its smoothed escape value
// (0: not escaped within the limit). Immutable; one object serves any number of
// calls in sequence from one thread.
class CalculationMethod
{
public:
    virtual ~CalculationMethod() = default;
    virtual double calculate(double x, double y, int maxIterations) const = 0;
    // values[i] = calculate(xs[i], ys[i], maxIterations) for i < count, bit for bit;
    // methods with a vector loop override it.
    virtual void calculateBatch(const double* xs, const double* ys, double* values, int count,
                                int maxIterations) const;
};

// The method for a fractal type, owned by the caller; null when the type has none.
CalculationMethod* createCalculationMethod(const FractalType& type);

// Integer exponents 2..6 with plain multiplications; null outside 2..6 or formula 0..3.
CalculationMethod* createMandelbrotFastMethod(int exponent, int formula);
CalculationMethod* createJuliaFastMethod(double cx, double cy, int exponent, int formula);

// Any real exponent in polar form; null for a formula outside 0..3.
CalculationMethod* createMandelbrotMethod(double exponent, int formula);
CalculationMethod* createJuliaMethod(double cx, double cy, double exponent, int formula);

}

#endif
