/*
 * Checks that the tile renderer gives bit-identical iteration values and identical coloured
 * pictures whichever kernel path is selected, with the scalar path as the reference. renderView
 * drives a FractalCreator on the task pool and waits, processing events, until CompleteImage has
 * taken a buffer reported as ImageComplete. It then copies the cells row by row and colours them
 * with one fixed gradient and colour settings. The test sets the kernel path before each render,
 * and cleanup puts the fastest path back.
 */
#include "calculationsettings.h"
#include "colorizebuffer.h"
#include "colormap.h"
#include "enginetestapplication.h"
#include "fractalcreator.h"
#include "fractalmath/kernelpath.h"
#include "fractaltype.h"
#include "gradient.h"
#include "iterationbuffer.h"
#include "position.h"
#include "taskmanager.h"

#include <QImage>
#include <QtTest>

#include <cstring>
#include <vector>

using FractalMath::KernelPath;

namespace {

// Keeps the complete image the creator reports.
class CompleteImage : public QObject
{
public:
    explicit CompleteImage(FractalCreator& creator) : m_creator(creator) {}
    bool event(QEvent* event) override
    {
        // Other events go to QObject so that ordinary object events still work.
        if (event->type() != QEvent::Type(FractalCreator::resultEventType))
            return QObject::event(event);
        // Every result event is consumed, but only an ImageComplete status marks the buffer as
        // ready.
        if (m_creator.takeResult(buffer) == FractalCreator::ImageComplete)
            complete = true;
        return true;
    }

    IterationBuffer buffer;
    bool complete = false;

private:
    // The creator must outlive this object, because a reference is kept and no ownership is taken.
    FractalCreator& m_creator;
};

struct View
{
    // Cells are stored row after row with the stride padding dropped, so two views can be compared
    // with a single memcmp.
    std::vector<double> cells;
    QImage image;
};

// The view's iteration values and its picture, computed by the tile renderer on the pool.
View renderView(const FractalType& type, const Position& position, QSize viewSize)
{
    FractalCreator creator;
    // result keeps a reference to creator, so it is declared after it.
    CompleteImage result(creator);
    creator.setReceiver(&result);
    creator.setFinalImageOnly(true);
    creator.setCalculationSettings(defaultCalculationSettings());
    creator.setFractal(type, position);
    // The buffer is two cells wider and taller than the picture. For example, a 240 x 160 view
    // gives a 242 x 162 buffer, and all of those cells are copied and compared.
    creator.setSize(viewSize + QSize(2, 2));
    creator.setEnabled(true);
    View view;
    // The wait gives up after 120 seconds and returns a view with no cells. That makes the
    // reference check, or the size comparison, fail instead of the test hanging.
    if (!QTest::qWaitFor([&] { return result.complete; }, 120000))
        return view;
    const IterationBuffer& buffer = result.buffer;
    for (int row = 0; row < buffer.size().height(); ++row) {
        // Each row starts at row * stride. Only width cells are taken from it, so the padding is
        // never compared.
        const double* cells = buffer.data() + row * buffer.stride();
        view.cells.insert(view.cells.end(), cells, cells + buffer.size().width());
    }
    // The table, the background value and the colour settings are the same for every path, so a
    // picture can only differ when the cells do.
    std::vector<QRgb> table(colorTableSize);
    defaultGradient().fillColorTable(table.data(), colorTableSize);
    const ColorMap map(table.data(), colorTableSize, 0xFF000000u, defaultColorSettings());
    view.image = QImage(viewSize, QImage::Format_RGB32);
    colorizeBuffer(view.image, buffer, view.image.rect(), map, 3);
    return view;
}

}

class TestFastView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Sets the pool to the default worker count for the whole test case.
        EngineTestApplication::instance()->restartTaskManager(TaskManager::defaultWorkerCount());
    }

    void cleanup()
    {
        // Runs after every test function, including one that failed, so later tests use the
        // fastest path again.
        FractalMath::setKernelPath(FractalMath::fastestKernelPath());
    }

    // The same view through the tile renderer with the scalar path and each vector path:
    // identical iteration buffers and identical pictures.
    void pathsGiveTheSameView_data()
    {
        QTest::addColumn<FractalType>("type");
        QTest::addColumn<Position>("position");
        const FractalType mandelbrot = makeFractalType(0, QPointF(), 0, 2, 0, 0);
        QTest::newRow("default") << mandelbrot << defaultPosition(mandelbrot);
        QTest::newRow("Nebula") << mandelbrot << makePosition(-0.5321956524616195, -0.5005333846729596, 4.425000000000085, 0);
        QTest::newRow("Owl") << makeFractalType(1, QPointF(0.28121337451640893, 0.7030529698822707), 0, 3, 0, 3)
                             << makePosition(-0.4871958081756857, -0.0323846424128453, 5.118557406942314, 90);
        QTest::newRow("Julia 1") << makeFractalType(1, QPointF(0.31558389806841447, 0.43744302702552496), 0, 3, 0, 1)
                                 << makePosition(0.0965463844737513, 0.5240932883197313, 0.9593538008767563, 0);
        QTest::newRow("Landmark") << mandelbrot << makePosition(-0.48924522931109127, 0.6067825000570711, 2.6980492636185, 0);
        QTest::newRow("Flower (real exponent)")
            << makeFractalType(1, QPointF(0.07022548832054287, 0.777162070747341), 1, 0, 9.199999999999989, 0)
            << makePosition(0.10733274032117225, 0.5017768676877531, 4.374539483717965, 0);
    }

    void pathsGiveTheSameView()
    {
        QFETCH(FractalType, type);
        QFETCH(Position, position);
        const QSize viewSize(240, 160);
        // The scalar path computes the reference that every vector path must match.
        FractalMath::setKernelPath(KernelPath::Scalar);
        const View reference = renderView(type, position, viewSize);
        QVERIFY(!reference.cells.empty());
        for (KernelPath path : {KernelPath::Sse2, KernelPath::Avx2}) {
            // A path the CPU cannot run is skipped rather than failed.
            if (!FractalMath::isKernelPathSupported(path))
                continue;
            FractalMath::setKernelPath(path);
            const View view = renderView(type, position, viewSize);
            QCOMPARE(view.cells.size(), reference.cells.size());
            // The comparison is bitwise, so NaN cells and signed zeros have to match exactly as
            // well.
            QVERIFY(std::memcmp(view.cells.data(), reference.cells.data(), view.cells.size() * sizeof(double)) == 0);
            QVERIFY(view.image == reference.image);
        }
    }
};

SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, TestFastView)
#include "tst_fastview.moc"
