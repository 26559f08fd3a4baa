/*
 * Checks that the vector batch kernels give the same bits as the scalar point-by-point
 * calculate(), first on a dense grid with special points, then on whole rendered and coloured
 * views. The kernel path is global state chosen with setKernelPath. PathGuard restores the fastest
 * path when each test function ends, and paths the processor lacks are skipped rather than failed.
 */
#include "bufferregion.h"
#include "calculationsettings.h"
#include "colorizebuffer.h"
#include "colormap.h"
#include "fractalmath/calculationmethod.h"
#include "fractalmath/kernelpath.h"
#include "fractalmath/sampling.h"
#include "fractaltype.h"
#include "gradient.h"
#include "iterationbuffer.h"
#include "planemapping.h"
#include "position.h"
#include "testapplication.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using FractalMath::CalculationMethod;
using FractalMath::KernelPath;

Q_DECLARE_METATYPE(FractalMath::KernelPath)

namespace {

const char* pathName(KernelPath path)
{
    switch (path) {
    case KernelPath::Scalar: return "scalar";
    case KernelPath::Sse2: return "sse2";
    case KernelPath::Avx2: return "avx2";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

const KernelPath vectorPaths[] = {KernelPath::Sse2, KernelPath::Avx2};

bool sameBits(double a, double b)
{
    // Comparing bits, unlike ==, treats a NaN as equal to an identical NaN and tells +0 from -0.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Restores the fastest path when a test function ends.
struct PathGuard
{
    // Runs on every exit, including the early return of a failed QCOMPARE or QFAIL, so a failed
    // test cannot leave a vector path selected for the next one.
    ~PathGuard() { FractalMath::setKernelPath(FractalMath::fastestKernelPath()); }
};

// The buffer of a whole view, computed in strips of 25 rows with the three steps.
std::vector<double> renderView(const FractalType& type, const Position& position, QSize size, int& stride)
{
    // The width is rounded up to the next value of the form 3k+1, and the rows of a final partial
    // strip are rounded up the same way; 25 already has that form. For 322x202 the stride is 322,
    // and the height is 200 plus 4, giving 204.
    stride = ((size.width() + 1) / 3) * 3 + 1;
    const int rest = size.height() % 25;
    const int height = 25 * (size.height() / 25) + (rest ? ((rest + 1) / 3) * 3 + 1 : 0);
    // Cells start at -1, so any cell the three steps never write still shows up in the buffer
    // comparison.
    std::vector<double> cells(size_t(stride) * height, -1.0);
    std::unique_ptr<CalculationMethod> method(FractalMath::createCalculationMethod(type));
    const CalculationSettings settings = defaultCalculationSettings();
    const int limit = maxIterations(settings, position);
    for (int top = 0; top < height; top += 25) {
        // Each strip spans the full stride; the last strip is cut to the rows that remain, which
        // is 4 rows for a height of 204.
        BufferRegion region = bufferRegion(cells.data(), stride, QRect(0, top, stride, std::min(25, height - top)));
        // The mapping is offset by top, so each strip maps its own rows of the plane.
        const PlaneMapping mapping = planeMapping(position, size, 0, top);
        FractalMath::sampleGrid(mapping, region, method.get(), limit);
        FractalMath::interpolateGrid(region);
        FractalMath::refineGrid(mapping, region, method.get(), limit, settings.detail);
    }
    return cells;
}

QImage colourView(std::vector<double>& cells, int stride, QSize size)
{
    std::vector<QRgb> table(colorTableSize);
    defaultGradient().fillColorTable(table.data(), colorTableSize);
    const ColorMap map(table.data(), colorTableSize, 0xFF000000u, defaultColorSettings());
    IterationBuffer buffer;
    buffer.borrow(cells.data(), stride, size);
    // The image is two pixels smaller than the size in each direction, 320x200 for the view size
    // used below.
    QImage image(size.width() - 2, size.height() - 2, QImage::Format_RGB32);
    colorizeBuffer(image, buffer, image.rect(), map, 3);
    return image;
}

}

class TestBatchKernels : public QObject
{
    Q_OBJECT
private slots:
    // Every integer kernel, on every vector path, against its own point-by-point values,
    // bit for bit, over a dense grid that holds inside, outside and boundary points.
    void batchesMatchPointByPoint_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<int>("formula");
        // 2 kinds times 5 exponents times 4 formulas give 40 rows.
        for (int kind = 0; kind < 2; ++kind) {
            for (int n = 2; n <= 6; ++n) {
                for (int formula = 0; formula < 4; ++formula)
                    QTest::addRow("%s n=%d formula %d", kind ? "julia" : "mandelbrot", n, formula) << kind << n << formula;
            }
        }
    }

    void batchesMatchPointByPoint()
    {
        QFETCH(int, kind);
        QFETCH(int, exponent);
        QFETCH(int, formula);
        PathGuard guard;
        std::unique_ptr<CalculationMethod> method(
            FractalMath::createCalculationMethod(makeFractalType(kind, QPointF(-0.12, 0.66), 0, exponent, 0, formula)));
        QVERIFY(method);
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        std::vector<double> xs;
        std::vector<double> ys;
        for (int i = 0; i < 97; ++i) {
            for (int j = 0; j < 97; ++j) {
                // With a step of 4.2/96, the 97 columns include both ends, -2.1 and 2.1; the rows
                // cover -1.7 to 1.7 likewise.
                xs.push_back(-2.1 + j * (4.2 / 96));
                ys.push_back(-1.7 + i * (3.4 / 96));
            }
        }
        // NaN, infinite, far outside and origin points, appended after the grid so each batch
        // length also meets them.
        const double special[][2] = {{nan, 0}, {0, nan}, {inf, 0}, {-inf, inf}, {8, 0}, {0, -8}, {1e300, 1e300}, {0, 0}};
        for (const auto& p : special) {
            xs.push_back(p[0]);
            ys.push_back(p[1]);
        }
        // Negative and zero limits are included, as well as small and larger ones.
        const int limits[] = {-1, 0, 1, 2, 3, 57, 300};
        for (int limit : limits) {
            std::vector<double> expected(xs.size());
            for (size_t i = 0; i < xs.size(); ++i)
                expected[i] = method->calculate(xs[i], ys[i], limit);
            for (KernelPath path : vectorPaths) {
                if (!FractalMath::isKernelPathSupported(path))
                    continue;
                FractalMath::setKernelPath(path);
                QCOMPARE(FractalMath::kernelPath(), path);
                // Batch lengths that leave some lanes idle as well as long ones.
                for (int batch : {1, 3, 7, 512}) {
                    std::vector<double> values(xs.size(), -1.0);
                    for (size_t start = 0; start < xs.size(); start += batch) {
                        // The last batch holds only the points that remain, so it may be shorter
                        // than batch.
                        const int count = int(std::min(xs.size() - start, size_t(batch)));
                        method->calculateBatch(xs.data() + start, ys.data() + start, values.data() + start, count, limit);
                    }
                    for (size_t i = 0; i < xs.size(); ++i) {
                        if (!sameBits(values[i], expected[i]))
                            QFAIL(qPrintable(QString("%1, limit %2, batch %3, point (%4, %5): %6 instead of %7")
                                                 .arg(pathName(path)).arg(limit).arg(batch).arg(xs[i]).arg(ys[i])
                                                 .arg(values[i], 0, 'g', 17).arg(expected[i], 0, 'g', 17)));
                    }
                }
            }
            // Scalar is set again before the next limit's expected values are computed.
            FractalMath::setKernelPath(KernelPath::Scalar);
        }
    }

    // The largest limit: every lane's deadline lies far beyond the int range of a batch's steps.
    void largestLimit()
    {
        PathGuard guard;
        std::unique_ptr<CalculationMethod> method(FractalMath::createMandelbrotFastMethod(3, 0));
        std::vector<double> xs, ys;
        for (int i = 0; i < 40; ++i) {
            xs.push_back(1.5 + 0.1 * i);
            ys.push_back(-0.7 + 0.05 * i);
        }
        // INT_MAX as the limit; each vector result must still match calculate() with that limit
        // bit for bit.
        const int limit = std::numeric_limits<int>::max();
        for (KernelPath path : vectorPaths) {
            if (!FractalMath::isKernelPathSupported(path))
                continue;
            FractalMath::setKernelPath(path);
            std::vector<double> values(xs.size());
            method->calculateBatch(xs.data(), ys.data(), values.data(), int(xs.size()), limit);
            for (size_t i = 0; i < xs.size(); ++i)
                QVERIFY(sameBits(values[i], method->calculate(xs[i], ys[i], limit)));
        }
    }

    void pathSelection()
    {
        PathGuard guard;
        QVERIFY(FractalMath::isKernelPathSupported(KernelPath::Scalar));
        QVERIFY(FractalMath::isKernelPathSupported(FractalMath::fastestKernelPath()));
        FractalMath::setKernelPath(KernelPath::Scalar);
        QCOMPARE(FractalMath::kernelPath(), KernelPath::Scalar);
        // With the scalar path selected, batchFunction returns no function for these arguments.
        QVERIFY(!FractalMath::batchFunction(2, 0));
    }

    // Whole views with the scalar path and each vector path: identical buffers and images.
    void wholeViewsMatch_data()
    {
        QTest::addColumn<FractalType>("type");
        QTest::addColumn<Position>("position");
        const FractalType mandelbrot = makeFractalType(0, QPointF(), 0, 2, 0, 0);
        QTest::newRow("default") << mandelbrot << defaultPosition(mandelbrot);
        QTest::newRow("Nebula") << mandelbrot << makePosition(-0.5321956524616195, -0.5005333846729596, 4.425000000000085, 0);
        QTest::newRow("Owl") << makeFractalType(1, QPointF(0.28121337451640893, 0.7030529698822707), 0, 3, 0, 3)
                             << makePosition(-0.4871958081756857, -0.0323846424128453, 5.118557406942314, 90);
        QTest::newRow("City Map") << makeFractalType(1, QPointF(-1.6214783993012054, -0.009959273654006215), 0, 2, 0, 2)
                                  << makePosition(-0.011117069545941126, 0.055107763624702114, 1.2027417242917706, 0);
        QTest::newRow("Julia 2") << makeFractalType(1, QPointF(0.5499283768320884, 0.506184074129536), 0, 4, 0, 1)
                                 << makePosition(0.11788283022350368, 0.436502900675351, 0.5859812280392678, 0);
        QTest::newRow("Sequence") << mandelbrot << makePosition(0.40950721464287326, 0.3092277932399776, 3.8671214494621395, 90);
        const FractalType sixth = makeFractalType(0, QPointF(), 0, 6, 0, 3);
        QTest::newRow("absolute imaginary 6") << sixth << defaultPosition(sixth);
        const FractalType fifth = makeFractalType(0, QPointF(), 0, 5, 0, 2);
        QTest::newRow("absolute 5") << fifth << defaultPosition(fifth);
    }

    void wholeViewsMatch()
    {
        QFETCH(FractalType, type);
        QFETCH(Position, position);
        PathGuard guard;
        // Gives a stride of 322, a buffer height of 204 and an image of 320x200.
        const QSize size(322, 202);
        int stride = 0;
        // The scalar path renders the reference buffer and image that each vector path must
        // reproduce.
        FractalMath::setKernelPath(KernelPath::Scalar);
        std::vector<double> reference = renderView(type, position, size, stride);
        const QImage referenceImage = colourView(reference, stride, size);
        for (KernelPath path : vectorPaths) {
            if (!FractalMath::isKernelPathSupported(path))
                continue;
            FractalMath::setKernelPath(path);
            std::vector<double> cells = renderView(type, position, size, stride);
            // Both buffers come from the same size, so they have the same length and can be
            // compared byte for byte.
            QVERIFY2(std::memcmp(cells.data(), reference.data(), cells.size() * sizeof(double)) == 0, pathName(path));
            QVERIFY2(colourView(cells, stride, size) == referenceImage, pathName(path));
        }
    }
};

SPIRELLE_TEST_MAIN(TestBatchKernels)
#include "tst_batchkernels.moc"
