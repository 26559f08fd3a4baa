/*
 * Supplies the fixed benchmark scenes, the view size they render at, and a reference count of
 * kernel iterations per point. The scene list is built once, on the first call. kernelIterations
 * folds z with the formula from the local helper, raises it to an integer or real exponent and
 * adds the constant. It counts steps until the point escapes or reaches the limit, and has nothing
 * to do with the engine's own calculation.
 */
#include "benchscenes.h"

#include <cmath>
#include <complex>

namespace {

// Applies the formula's fold before each power step; any other formula value leaves z unchanged.
std::complex<double> transformed(std::complex<double> z, int formula)
{
    switch (formula) {
    case FractalMath::Conjugate: return std::conj(z);
    case FractalMath::Absolute: return {std::fabs(z.real()), std::fabs(z.imag())};
    case FractalMath::AbsoluteImaginary: return {z.real(), std::fabs(z.imag())};
    }
    return z;
}

}

const QVector<BenchScene>& benchScenes()
{
    // The lambda runs once, on first use, and later calls return the same list.
    static const QVector<BenchScene> scenes = [] {
        const FractalType mandelbrot = makeFractalType(FractalType::Mandelbrot, QPointF(), 0, 2, 0.0, 0);
        QVector<BenchScene> list;
        list.append({"Default", mandelbrot, defaultPosition(mandelbrot)});
        list.append({"Nebula", mandelbrot,
                     makePosition(-0.5321956524616195, -0.5005333846729596, 4.425000000000085, 0)});
        list.append({"Owl", makeFractalType(FractalType::Julia, QPointF(0.28121337451640893, 0.7030529698822707), 0, 3, 0.0, 3),
                     makePosition(-0.4871958081756857, -0.0323846424128453, 5.118557406942314, 90)});
        list.append({"Flower",
                     makeFractalType(FractalType::Julia, QPointF(0.07022548832054287, 0.777162070747341), 1, 0, 9.199999999999989, 0),
                     makePosition(0.10733274032117225, 0.5017768676877531, 4.374539483717965, 0)});
        return list;
    }();
    return scenes;
}

QSize benchViewSize()
{
    return QSize(1920, 1080);
}

qint64 kernelIterations(const FractalType& type, double x, double y, int maxIterations)
{
    const std::complex<double> start(x, y);
    const std::complex<double> c = type.kind == FractalType::Julia
        ? std::complex<double>(type.juliaConstant.x(), type.juliaConstant.y())
        : start;
    std::complex<double> z = start;
    for (int k = 0; k < maxIterations; ++k) {
        // Escape radius 8, compared as the squared norm 64 so no square root is taken.
        if (std::norm(z) >= 64.0)
            return k;
        // A point that never escapes stops at the last allowed step, so with a limit of 100 it
        // reports 99.
        if (k == maxIterations - 1)
            return k;
        const std::complex<double> w = transformed(z, type.formula);
        if (type.exponentMode == FractalType::IntegerExponent) {
            std::complex<double> power = w;
            for (int i = 1; i < type.integerExponent; ++i)
                power *= w;
            z = power + c;
        } else {
            // Real exponent p in polar form: magnitude |w|^p at angle p·arg(w).
            z = std::polar(std::pow(std::abs(w), type.realExponent), type.realExponent * std::arg(w)) + c;
        }
    }
    // Reached only when maxIterations is zero or negative.
    return 0;
}
