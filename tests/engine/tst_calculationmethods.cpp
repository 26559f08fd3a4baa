/*
 * Checks the fractal calculation methods against an independent escape-time computation written
 * with std::complex. The helpers transformed, integerPower and reference rebuild one step at a
 * time: apply the formula's transform, raise to the power, add the constant, and stop once the
 * squared magnitude reaches 64. smoothed turns that escape into the value a method should return.
 * Table-driven slots pin hand-worked values and the factory's accepted ranges. Other slots compare
 * every kind, formula and exponent on a grid, the general method with the fast one for squares,
 * and non-finite or degenerate inputs.
 */
#include "fractalmath/calculationmethod.h"
#include "fractaltype.h"
#include "testapplication.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>

using FractalMath::CalculationMethod;
using Complex = std::complex<double>;

namespace {

// Formulas other than the three named ones leave z as it is, so the normal formula reaches the
// power step unchanged.
Complex transformed(Complex z, int formula)
{
    switch (formula) {
    case FractalMath::Conjugate: return std::conj(z);
    case FractalMath::Absolute: return Complex(std::fabs(z.real()), std::fabs(z.imag()));
    case FractalMath::AbsoluteImaginary: return Complex(z.real(), std::fabs(z.imag()));
    }
    return z;
}

// Exponents 2 to 5 have their own products; any other n, in these tests 6, falls through to w
// cubed, squared.
Complex integerPower(Complex w, int n)
{
    const Complex w2 = w * w;
    switch (n) {
    case 2: return w2;
    case 3: return w * w2;
    case 4: return w2 * w2;
    case 5: return w * (w2 * w2);
    }
    const Complex w3 = w * w2;
    return w3 * w3;
}

// Plain complex arithmetic: the escape index and the escaped point, or -1.
struct Escape
{
    int index = -1;
    Complex z;
};

// The escape test runs before each step, so index k means z after k steps had |z| ≥ 8. A point
// that would first escape at index maxIterations is reported as inner. For n ≤ 0 the real power is
// taken in polar form: magnitude exp(0.5·p·ln|w|²) = |w|^p and angle p·arg(w).
Escape reference(Complex z, Complex c, int n, double realExponent, int formula, int maxIterations)
{
    for (int k = 0; k < maxIterations; ++k) {
        if (std::norm(z) >= 64.0)
            return {k, z};
        const Complex w = transformed(z, formula);
        z = (n > 0 ? integerPower(w, n)
                   : std::polar(std::exp(0.5 * realExponent * std::log(std::norm(w))), realExponent * std::arg(w)))
            + c;
    }
    return {};
}

// Inner points give 0. For the Mandelbrot point 8, index 0 and |z| = 8 give (2.118393729206336 −
// ln ln 8)/ln 2 ≈ 1.3863/0.6931 = 2, so the value is √2, as the knownValues row expects.
double smoothed(const Escape& e, double lnExponent)
{
    if (e.index < 0)
        return 0.0;
    return std::sqrt(e.index + (2.118393729206336 - std::log(std::log(std::abs(e.z)))) / lnExponent);
}

// The Julia constant is fixed at (0.1, 0.2), the same constant agreesWithComplexArithmetic passes
// to reference for Julia rows.
FractalType type(int kind, int mode, int integerExponent, double realExponent, int formula)
{
    FractalType t;
    t.kind = kind;
    t.exponentMode = mode;
    t.integerExponent = integerExponent;
    t.realExponent = realExponent;
    t.formula = formula;
    t.juliaConstant = QPointF(0.1, 0.2);
    return t;
}

}

class TestCalculationMethods : public QObject
{
    Q_OBJECT
private slots:
    // Rows traced by hand with exponent 2. The Mandelbrot point 2 runs 2, 6, 38, so |z| first
    // reaches 8 at index 2 and needs a limit above 2. The Julia point 1.5 runs 1.5, 2.25, 5.0625,
    // 25.6 (that is 1.5⁸), which escapes at index 3, so limit 3 still gives 0. Limits of 0 and
    // below give 0 even for a point already outside.
    void knownValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("limit");
        QTest::addColumn<double>("expected");
        const double lnln38 = std::log(std::log(38.0));
        QTest::newRow("origin never escapes") << 0 << 0.0 << 0.0 << 1000 << 0.0;
        QTest::newRow("(8,0) escapes at once") << 0 << 8.0 << 0.0 << 10 << std::sqrt(2.0);
        QTest::newRow("(2,0) escapes at 2") << 0 << 2.0 << 0.0 << 10
                                            << std::sqrt(2 + (2.118393729206336 - lnln38) / std::log(2.0));
        QTest::newRow("limit 0") << 0 << 8.0 << 0.0 << 0 << 0.0;
        QTest::newRow("limit -1") << 0 << 8.0 << 0.0 << -1 << 0.0;
        QTest::newRow("limit 1, escaped start") << 0 << 8.0 << 0.0 << 1 << std::sqrt(2.0);
        QTest::newRow("limit 1, inner start") << 0 << 2.0 << 0.0 << 1 << 0.0;
        QTest::newRow("limit 2 stops before index 2") << 0 << 2.0 << 0.0 << 2 << 0.0;
        QTest::newRow("julia (1,0) stays at 1") << 1 << 1.0 << 0.0 << 1000 << 0.0;
        const double z3 = 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5 * 1.5;
        QTest::newRow("julia (1.5,0) escapes at 3")
            << 1 << 1.5 << 0.0 << 4 << std::sqrt(3 + (2.118393729206336 - std::log(std::log(z3))) / std::log(2.0));
        QTest::newRow("julia (1.5,0) with limit 3") << 1 << 1.5 << 0.0 << 3 << 0.0;
    }

    void knownValues()
    {
        QFETCH(int, kind);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, limit);
        QFETCH(double, expected);
        // Kind 0 uses the fast Mandelbrot method with exponent 2 and formula 0; any other kind
        // uses the fast Julia method.
        std::unique_ptr<CalculationMethod> method(kind == 0 ? FractalMath::createMandelbrotFastMethod(2, 0)
                                                            : FractalMath::createJuliaFastMethod(0, 0, 2, 0));
        QVERIFY(method);
        const double value = method->calculate(x, y, limit);
        QCOMPARE(value, expected);
        // The row for point 2 with limit 10 gets a further absolute check near 1.78696, which is
        // √(2 + 0.82707/0.69315) worked out by hand.
        if (x == 2.0 && limit == 10)
            QVERIFY(std::fabs(value - 1.78696) < 1e-5);
    }

    // The rows mark the factory's accepted ranges: kinds 0 and 1, exponent modes 0 and 1, integer
    // exponents 2 to 6, and formulas 0 to 3. The tested values just outside each range yield no
    // method. Real-mode rows pass exponent 0 because factory supplies a real exponent of 2.5.
    void factory_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<int>("formula");
        QTest::addColumn<bool>("created");
        QTest::newRow("integer 2") << 0 << 0 << 2 << 0 << true;
        QTest::newRow("integer 6 julia") << 1 << 0 << 6 << 3 << true;
        QTest::newRow("integer 1") << 0 << 0 << 1 << 0 << false;
        QTest::newRow("integer 7") << 1 << 0 << 7 << 0 << false;
        QTest::newRow("formula 4") << 0 << 0 << 2 << 4 << false;
        QTest::newRow("formula -1") << 0 << 1 << 2 << -1 << false;
        QTest::newRow("real formula 3") << 1 << 1 << 0 << 3 << true;
        QTest::newRow("real formula 4") << 1 << 1 << 0 << 4 << false;
        QTest::newRow("mode 2") << 0 << 2 << 2 << 0 << false;
        QTest::newRow("kind 2") << 2 << 0 << 2 << 0 << false;
    }

    void factory()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(int, exponent);
        QFETCH(int, formula);
        QFETCH(bool, created);
        std::unique_ptr<CalculationMethod> method(FractalMath::createCalculationMethod(type(kind, mode, exponent, 2.5, formula)));
        QCOMPARE(bool(method), created);
    }

    // Every class against plain complex arithmetic on a grid: the same escape index
    // shows as a value within rounding of the reference.
    void agreesWithComplexArithmetic_data()
    {
        // 2 kinds × 4 formulas × (5 integer exponents + 1 real) gives 48 rows; an exponent of 0
        // marks a real-exponent row.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<double>("realExponent");
        QTest::addColumn<int>("formula");
        for (int kind = 0; kind < 2; ++kind) {
            for (int formula = 0; formula < 4; ++formula) {
                for (int n = 2; n <= 6; ++n) {
                    QTest::addRow("%s fast n=%d formula %d", kind ? "julia" : "mandelbrot", n, formula)
                        << kind << n << 0.0 << formula;
                }
                QTest::addRow("%s real 2.7 formula %d", kind ? "julia" : "mandelbrot", formula)
                    << kind << 0 << 2.7 << formula;
            }
        }
    }

    void agreesWithComplexArithmetic()
    {
        QFETCH(int, kind);
        QFETCH(int, exponent);
        QFETCH(double, realExponent);
        QFETCH(int, formula);
        // Integer exponents select mode 0 and the integer path of reference; otherwise mode 1 with
        // the real exponent. The smoothing divides by ln of whichever exponent is used.
        const bool fast = exponent > 0;
        const Complex constant(0.1, 0.2);
        FractalType t = type(kind, fast ? 0 : 1, exponent, realExponent, formula);
        std::unique_ptr<CalculationMethod> method(FractalMath::createCalculationMethod(t));
        QVERIFY(method);
        const double lnExponent = std::log(fast ? double(exponent) : realExponent);
        const int limit = 60;
        int escaped = 0;
        int inside = 0;
        // A 41 × 41 grid from −2 to 2 in steps of 0.1. For Mandelbrot the point is both start and
        // constant; for Julia it is the start, with constant (0.1, 0.2).
        for (int i = 0; i <= 40; ++i) {
            for (int j = 0; j <= 40; ++j) {
                const Complex point(-2.0 + j * 0.1, -2.0 + i * 0.1);
                const Complex c = kind == 0 ? point : constant;
                const Escape e = reference(point, c, exponent, realExponent, formula, limit);
                const double expected = smoothed(e, lnExponent);
                const double value = method->calculate(point.real(), point.imag(), limit);
                // The tolerance is relative (1e-9 of the expected value) above 1 and absolute 1e-9
                // below, so inner points must come out as 0 within 1e-9.
                if (std::fabs(value - expected) > 1e-9 * std::max(1.0, expected))
                    QFAIL(qPrintable(QString("point (%1, %2): %3, reference %4 (index %5)")
                                         .arg(point.real()).arg(point.imag()).arg(value).arg(expected).arg(e.index)));
                (e.index < 0 ? inside : escaped)++;
            }
        }
        // Without both kinds of point the grid would exercise only one branch of each method.
        QVERIFY2(escaped > 0 && inside > 0, "the grid must hold both escaping and inner points");
    }

    void generalMatchesFastForSquares()
    {
        // Real exponent 2.0 through the general method must match the fast integer square within
        // 1e-6 at every grid point, with 200 iterations.
        std::unique_ptr<CalculationMethod> general(FractalMath::createMandelbrotMethod(2.0, 0));
        std::unique_ptr<CalculationMethod> fast(FractalMath::createMandelbrotFastMethod(2, 0));
        for (double x = -2.0; x <= 0.6; x += 0.13) {
            for (double y = -1.2; y <= 1.2; y += 0.17) {
                const double a = general->calculate(x, y, 200);
                const double b = fast->calculate(x, y, 200);
                QVERIFY2(std::fabs(a - b) < 1e-6, qPrintable(QString("(%1, %2): %3 vs %4").arg(x).arg(y).arg(a).arg(b)));
            }
        }
    }

    void hostilePoints_data()
    {
        // Non-finite points and exponents 1, 0 and −2 go to the general Julia method, and the same
        // points go to the fast Mandelbrot method with exponent 5. Only the NaN row checks a
        // value.
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("exponent");
        QTest::newRow("NaN never escapes") << std::nan("") << 0.0 << 2.0;
        QTest::newRow("infinity") << inf << -inf << 2.0;
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << 1.0 << 2.0;
        QTest::newRow("exponent 1") << 0.5 << 0.5 << 1.0;
        QTest::newRow("exponent 0") << 0.5 << 0.5 << 0.0;
        QTest::newRow("negative exponent") << 0.0 << 0.0 << -2.0;
    }

    void hostilePoints()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, exponent);
        // Each of the four formulas is tried on both methods and the results are ignored, so a row
        // passes as long as calculate returns.
        for (int formula = 0; formula < 4; ++formula) {
            std::unique_ptr<CalculationMethod> general(FractalMath::createJuliaMethod(0.3, 0.5, exponent, formula));
            std::unique_ptr<CalculationMethod> fast(FractalMath::createMandelbrotFastMethod(5, formula));
            general->calculate(x, y, 50);
            fast->calculate(x, y, 50);
        }
        std::unique_ptr<CalculationMethod> method(FractalMath::createMandelbrotFastMethod(2, 0));
        // A NaN point must read as never escaping, value 0, as in reference, where norm(NaN) ≥ 64
        // is false.
        if (std::isnan(x))
            QCOMPARE(method->calculate(x, y, 50), 0.0);
    }
};

SPIRELLE_TEST_MAIN(TestCalculationMethods)
#include "tst_calculationmethods.moc"
