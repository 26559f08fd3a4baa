/*
 * Tests FractalCreator's static layout helpers and its behaviour on the shared task pool.
 * bufferWidthFor, bufferHeightFor, stripsFor and mergeRows are checked against tables of sizes and
 * row ranges. The behaviour tests wire a creator to a RecordingReceiver through Fixture, enable
 * it, and compare what the receiver has taken against referenceCells. referenceCells runs the same
 * sample, interpolate and refine steps on this thread, strip by strip. GateTask pieces occupy
 * every worker so that queued strips can be counted and changes made before any strip runs. Other
 * tests cover cancellation, resuming, final-image-only mode and the order in which the creator,
 * receiver and pool are destroyed.
 */
#include "rowranges.h"
#include "bufferregion.h"
#include "calculationsettings.h"
#include "enginetestapplication.h"
#include "fractalcreator.h"
#include "fractalmath/calculationmethod.h"
#include "fractalmath/sampling.h"
#include "fractaltype.h"
#include "gatetask.h"
#include "iterationbuffer.h"
#include "planemapping.h"
#include "position.h"
#include "taskmanager.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QVector>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// workerWaitSeconds comes from the included test headers and is converted here to the milliseconds
// the QTRY macros expect.
constexpr int waitMilliseconds = workerWaitSeconds * 1000;

// Every other field keeps the FractalType default. Exponent 7 is used below as a type with no
// calculation method.
FractalType mandelbrot(int exponent = 2, int formula = 0)
{
    FractalType type;
    type.integerExponent = exponent;
    type.formula = formula;
    return type;
}

FractalType julia()
{
    // Starts from the default Mandelbrot fields and changes only the kind and the constant.
    FractalType type = mandelbrot();
    type.kind = FractalType::Julia;
    type.juliaConstant = QPointF(-0.8, 0.156);
    return type;
}

FractalType realExponent(double exponent, int formula)
{
    FractalType type;
    type.exponentMode = FractalType::RealExponent;
    type.realExponent = exponent;
    type.formula = formula;
    return type;
}

Position position(double x, double y, double zoom, double angle = 0.0)
{
    Position result;
    result.center = QPointF(x, y);
    result.zoom = zoom;
    result.angle = angle;
    return result;
}

// The W x H cells of a buffer, row after row.
QVector<double> cellsOf(const double* data, int stride, QSize size)
{
    QVector<double> cells;
    cells.reserve(size.width() * size.height());
    for (int row = 0; row < size.height(); ++row)
        for (int column = 0; column < size.width(); ++column)
            cells.append(data[column + row * stride]);
    return cells;
}

// The values of one view computed on this thread alone: the three steps over
// every strip of the buffer, top to bottom.
QVector<double> referenceCells(const FractalType& type, const Position& where,
                               const CalculationSettings& settings, QSize size)
{
    // Uses the creator's own rounding, so the strips match the ones the creator queues. For
    // example, a 102 x 102 view gives a 103 x 104 buffer.
    const int width = FractalCreator::bufferWidthFor(size.width());
    const int height = FractalCreator::bufferHeightFor(size.height());
    QVector<double> buffer(width * height, 0.0);
    // A type without a method gets a null pointer here. The strips are then skipped and the buffer
    // stays all zeros, which typeWithoutMethodShowsBackground expects.
    std::unique_ptr<FractalMath::CalculationMethod> method(FractalMath::createCalculationMethod(type));
    // The limit depends on both the settings and the position. With the defaults at the default
    // position it is 316.
    const int limit = maxIterations(settings, where);
    if (method) {
        for (const QRect& strip : FractalCreator::stripsFor(width, height)) {
            // The mapping is offset by the strip's top-left corner, so each strip maps its own
            // part of the plane.
            const PlaneMapping mapping = planeMapping(where, size, strip.left(), strip.top());
            BufferRegion region = bufferRegion(buffer.data(), width, strip);
            // The order matters: coarse samples first, then interpolation between them, then
            // refinement where detail demands it.
            FractalMath::sampleGrid(mapping, region, method.get(), limit);
            FractalMath::interpolateGrid(region);
            FractalMath::refineGrid(mapping, region, method.get(), limit, settings.detail);
        }
    }
    // Only the view's W x H cells are returned, without the rounding rows and columns.
    return cellsOf(buffer.constData(), width, size);
}

// Bit for bit, so that NaN values compare too.
bool sameBits(const QVector<double>& a, const QVector<double>& b)
{
    // The size check comes first, so memcmp never reads past the end of the shorter vector.
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), sizeof(double) * a.size()) == 0;
}

// Stands for the renderer: takes every result it is told about, records the
// statuses and keeps a copy of every complete image.
class RecordingReceiver : public QObject
{
public:
    void setCreator(FractalCreator* creator) { m_creator = creator; }

    bool event(QEvent* event) override
    {
        // Other events go to QObject.
        if (event->type() != FractalCreator::resultEventType)
            return QObject::event(event);
        // Counts every result event, including those that bring nothing new.
        ++events;
        const int status = m_creator->takeResult(buffer);
        // NothingNew is not recorded, so statuses lists only real changes.
        if (status != FractalCreator::NothingNew)
            statuses.append(status);
        if (buffer.data()) {
            // Read what was handed over at once, as a view colours it.
            for (const QRect& rows : buffer.dirtyRects())
                for (int row = rows.top(); row <= rows.bottom(); ++row)
                    checksum += buffer.data()[row * buffer.stride() + buffer.size().width() - 1];
        }
        if (status == FractalCreator::ImageComplete)
            completeImages.append(cells());
        return true;
    }

    // Every row of the current image has been handed over.
    bool isComplete() const
    {
        // The rows are complete only when the merged dirty ranges have become one rectangle
        // covering the whole size. Any gap leaves two or more rectangles.
        return buffer.data() && buffer.dirtyRects() == QList<QRect>{QRect(QPoint(0, 0), buffer.size())};
    }

    QVector<double> cells() const { return cellsOf(buffer.data(), buffer.stride(), buffer.size()); }

    IterationBuffer buffer;
    QList<int> statuses;
    QList<QVector<double>> completeImages;
    int events = 0;
    double checksum = 0.0;

private:
    FractalCreator* m_creator = nullptr;
};

// A creator wired to a recording receiver, configured but not yet enabled.
struct Fixture
{
    // The receiver is declared before the creator, so it is built first and destroyed after the
    // creator.
    Fixture(QSize size, const FractalType& type, const Position& where,
            const CalculationSettings& settings = defaultCalculationSettings())
    {
        creator.setReceiver(&receiver);
        receiver.setCreator(&creator);
        creator.setSize(size);
        creator.setFractal(type, where);
        creator.setCalculationSettings(settings);
    }

    RecordingReceiver receiver;
    FractalCreator creator;
};

TaskManager* pool()
{
    // restartTaskManager in init replaces this pool before each test, so callers must not keep the
    // pointer.
    return EngineTestApplication::instance()->taskManager();
}

// How many pieces of the task wait in the pool. They are put back at once, so
// that the task's own count stays right even when a check fails.
int queuedPieces(Task* task)
{
    // removeTask returns how many of the task's pieces it took out of the queue. Adding the same
    // number back leaves the queue as it was.
    const int pieces = pool()->removeTask(task);
    pool()->addTask(task, pieces);
    return pieces;
}

// Holds every worker of the pool until the gate opens.
bool closeGate(GateTask& gate)
{
    // One piece per worker. The call returns only the result of waiting until every worker is
    // inside the gate.
    pool()->addTask(&gate, pool()->workerCount());
    return gate.waitUntilEntered(pool()->workerCount());
}

} // namespace

class FractalCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void bufferDimensions_data();
    void bufferDimensions();
    void strips_data();
    void strips();
    void mergeRows_data();
    void mergeRows();

    void sizeWithoutCellsStartsNothing_data();
    void sizeWithoutCellsStartsNothing();
    void oneImageStartsThenDeliversEveryRow();
    void sameValuesOnAnyWorkerCount_data();
    void sameValuesOnAnyWorkerCount();
    void typeWithoutMethodShowsBackground();
    void changeCancelsQueuedStripsAndRestarts();
    void disableAndEnableResumesRemainingStrips();
    void finalImageOnlyReportsEachImageOnce();
    void sizeChangeCancelsFinalImage();
    void lentBufferSurvivesRestartUntilTaken();
    void rapidChangesWhileStripsRun();
    void destructionWaitsForRunningStrips();
    void poolGoneBeforeCreator();
};

void FractalCreatorTest::init()
{
    // A fresh pool for each test, so gates and queued pieces from one test cannot affect the next.
    EngineTestApplication::instance()->restartTaskManager(TaskManager::defaultWorkerCount());
}

void FractalCreatorTest::bufferDimensions_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bufferWidth");
    QTest::addColumn<int>("bufferHeight");

    // The width rounds up to 3k + 1 (102 to 103), and the height to whole 25-row strips plus a
    // last strip of 3k + 1 rows. For example, 102 = 4 x 25 + 2, so the last strip grows to 4 rows
    // and the height becomes 104.
    QTest::newRow("100 x 100 view") << QSize(102, 102) << 103 << 104;
    QTest::newRow("800 x 600 view") << QSize(802, 602) << 802 << 604;
    QTest::newRow("single cell") << QSize(1, 1) << 1 << 1;
    QTest::newRow("3k + 1 already") << QSize(4, 4) << 4 << 4;
    QTest::newRow("one more than 3k + 1") << QSize(5, 5) << 7 << 7;
    QTest::newRow("whole strip") << QSize(25, 25) << 25 << 25;
    // 26 = 25 + 1 already fits the height rule, but the width 26 rounds up to 28 = 3 x 9 + 1.
    QTest::newRow("whole strip and one row") << QSize(26, 26) << 28 << 26;
    QTest::newRow("two whole strips") << QSize(50, 50) << 52 << 50;
    // The 24 rows left after the first strip round up to 25, so the height becomes 50, while 49 =
    // 3 x 16 + 1 keeps its width.
    QTest::newRow("strip and 24 rows") << QSize(49, 49) << 49 << 50;
}

void FractalCreatorTest::bufferDimensions()
{
    QFETCH(QSize, size);
    QFETCH(int, bufferWidth);
    QFETCH(int, bufferHeight);

    QCOMPARE(FractalCreator::bufferWidthFor(size.width()), bufferWidth);
    QCOMPARE(FractalCreator::bufferHeightFor(size.height()), bufferHeight);
}

void FractalCreatorTest::strips_data()
{
    QTest::addColumn<int>("bufferWidth");
    QTest::addColumn<int>("bufferHeight");
    QTest::addColumn<QString>("rows");

    // Strips are 25 rows tall and span the whole buffer width, and the last strip takes the
    // remaining rows. For example, 104 rows give four full strips and rows 100-103.
    QTest::newRow("100 x 100 view") << 103 << 104 << "0-24 25-49 50-74 75-99 100-103";
    QTest::newRow("one whole strip") << 4 << 25 << "0-24";
    QTest::newRow("short strip only") << 7 << 7 << "0-6";
    QTest::newRow("single cell") << 1 << 1 << "0-0";
    QTest::newRow("two whole strips") << 52 << 50 << "0-24 25-49";
    // Negative dimensions give no strips at all.
    QTest::newRow("no buffer") << -1 << -1 << "";
}

void FractalCreatorTest::strips()
{
    QFETCH(int, bufferWidth);
    QFETCH(int, bufferHeight);
    QFETCH(QString, rows);

    const QList<QRect> strips = FractalCreator::stripsFor(bufferWidth, bufferHeight);
    QCOMPARE(strips, rowRanges(rows, bufferWidth));
    for (const QRect& strip : strips) {
        // Both sides of every strip must have the 3k + 1 form.
        QCOMPARE(strip.width() % 3, 1);
        QCOMPARE(strip.height() % 3, 1);
    }
}

void FractalCreatorTest::mergeRows_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("finished");
    QTest::addColumn<QString>("merged");

    // Finished strips are merged into sorted, disjoint ranges, and touching ranges join into one.
    QTest::newRow("top to bottom") << 100 << "0-24 25-49 50-74" << "0-74";
    QTest::newRow("lower strip first") << 100 << "25-49 0-24" << "0-49";
    QTest::newRow("gap stays open") << 100 << "0-24 50-74" << "0-24 50-74";
    QTest::newRow("gap closes") << 100 << "0-24 50-74 25-49" << "0-74";
    QTest::newRow("inserted before a later range") << 200 << "75-99 25-49" << "25-49 75-99";
    QTest::newRow("joins the range below") << 200 << "0-24 75-99 50-74" << "0-24 50-99";
    // Rows 102 and 103 lie outside a height of 102, so only rows 100-101 are kept.
    QTest::newRow("rows beyond the size are clipped") << 102 << "100-103" << "100-101";
    QTest::newRow("clipped last strip joins") << 102 << "75-99 100-103" << "75-101";
    QTest::newRow("outside the size adds nothing") << 100 << "100-103" << "";
}

void FractalCreatorTest::mergeRows()
{
    QFETCH(int, height);
    QFETCH(QString, finished);
    QFETCH(QString, merged);

    const int width = 30;
    QList<QRect> rows;
    // The strips are wider than the size, as the buffer is.
    for (QRect strip : rowRanges(finished, width + 2))
        FractalCreator::mergeRows(rows, strip, QSize(width, height));
    QCOMPARE(rows, rowRanges(merged, width));
}

void FractalCreatorTest::sizeWithoutCellsStartsNothing_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("0 x 0") << QSize(0, 0);
    QTest::newRow("-1 x -1") << QSize(-1, -1);
    QTest::newRow("no rows") << QSize(50, 0);
    QTest::newRow("no columns") << QSize(0, 50);
}

void FractalCreatorTest::sizeWithoutCellsStartsNothing()
{
    QFETCH(QSize, size);

    GateTask gate;
    // The gate holds every worker before the creator is enabled, so any strip it queued would
    // still be waiting and countable.
    QVERIFY(closeGate(gate));
    Fixture fixture(size, mandelbrot(), defaultPosition(mandelbrot()));
    fixture.creator.setEnabled(true);
    // A size without cells must neither queue strips nor post a result event.
    QCOMPARE(queuedPieces(&fixture.creator), 0);
    QCoreApplication::processEvents();
    QCOMPARE(fixture.receiver.events, 0);
}

void FractalCreatorTest::oneImageStartsThenDeliversEveryRow()
{
    const QSize size(102, 102);
    Fixture fixture(size, mandelbrot(), defaultPosition(mandelbrot()));
    fixture.creator.setEnabled(true);
    // The iteration limit is known as soon as the creator is enabled, before any strip has run.
    QCOMPARE(fixture.creator.maxIterations(), 316);

    QTRY_VERIFY_WITH_TIMEOUT(fixture.receiver.isComplete(), waitMilliseconds);
    const QList<int> statuses = fixture.receiver.statuses;
    // The first status is ImageStarted, and every status after it is RowsFinished.
    QCOMPARE(statuses.first(), int(FractalCreator::ImageStarted));
    for (int i = 1; i < statuses.size(); ++i)
        QCOMPARE(statuses.at(i), int(FractalCreator::RowsFinished));
    // The stride is the rounded buffer width for 102 (103), while size() is the view's size. The
    // buffer is lent by the creator, not owned.
    QCOMPARE(fixture.receiver.buffer.stride(), 103);
    QCOMPARE(fixture.receiver.buffer.size(), size);
    QVERIFY(!fixture.receiver.buffer.isOwned());
    QVERIFY(sameBits(fixture.receiver.cells(),
                     referenceCells(mandelbrot(), defaultPosition(mandelbrot()), defaultCalculationSettings(), size)));
}

void FractalCreatorTest::sameValuesOnAnyWorkerCount_data()
{
    QTest::addColumn<int>("workers");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<FractalType>("type");
    QTest::addColumn<Position>("where");

    const struct
    {
        const char* name;
        QSize size;
        FractalType type;
        Position where;
    } scenes[] = {
        {"mandelbrot 100 x 100", QSize(102, 102), mandelbrot(), defaultPosition(mandelbrot())},
        {"mandelbrot 800 x 600", QSize(802, 602), mandelbrot(), defaultPosition(mandelbrot())},
        {"julia, odd size", QSize(39, 55), julia(), position(0, 0, -0.45)},
        {"cubic absolute, rotated", QSize(130, 77), mandelbrot(3, 2), position(-0.15, 0.15, 0.3, 33)},
        {"real exponent conjugate", QSize(90, 128), realExponent(2.5, 1), position(-0.2, 0.1, -0.3, -15)},
        {"deep zoom", QSize(64, 64), mandelbrot(), position(-0.743643887, 0.131825904, 5)},
    };
    // Each scene is run with 1, 2 and 8 workers, which makes 18 rows in all.
    for (int workers : {1, 2, 8}) {
        for (const auto& scene : scenes)
            QTest::addRow("%s, %d workers", scene.name, workers)
                << workers << scene.size << scene.type << scene.where;
    }
}

void FractalCreatorTest::sameValuesOnAnyWorkerCount()
{
    QFETCH(int, workers);
    QFETCH(QSize, size);
    QFETCH(FractalType, type);
    QFETCH(Position, where);

    // Replaces the pool that init created with one of the requested size.
    EngineTestApplication::instance()->restartTaskManager(workers);
    Fixture fixture(size, type, where);
    fixture.creator.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.receiver.isComplete(), waitMilliseconds);
    // Bitwise equality with the single-thread reference shows that neither the strip order nor the
    // worker count changes any value.
    QVERIFY(sameBits(fixture.receiver.cells(), referenceCells(type, where, defaultCalculationSettings(), size)));
}

void FractalCreatorTest::typeWithoutMethodShowsBackground()
{
    const QSize size(52, 52);
    Fixture fixture(size, mandelbrot(), defaultPosition(mandelbrot()));
    fixture.creator.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.receiver.isComplete(), waitMilliseconds);
    // The first image must not be all zeros, or the check after the type change would prove
    // nothing.
    QVERIFY(!sameBits(fixture.receiver.cells(), QVector<double>(size.width() * size.height(), 0.0)));

    // Exponent 7 has no method; the reused buffer must not keep the old image.
    fixture.receiver.buffer.clear();
    // Changing only the type restarts the image without a new setSize or setPosition.
    fixture.creator.setFractalType(mandelbrot(7));
    QTRY_VERIFY_WITH_TIMEOUT(fixture.receiver.isComplete(), waitMilliseconds);
    QVERIFY(sameBits(fixture.receiver.cells(), QVector<double>(size.width() * size.height(), 0.0)));
}

void FractalCreatorTest::changeCancelsQueuedStripsAndRestarts()
{
    const QSize size(102, 102);
    const Position first = defaultPosition(mandelbrot());
    const Position second = position(-0.1, 0.8, 1.2, 10);
    GateTask gate;
    QVERIFY(closeGate(gate));
    Fixture fixture(size, mandelbrot(), first);
    fixture.creator.setEnabled(true);

    // Changed while every strip of the first image is still queued behind the gate.
    fixture.creator.setPosition(second);
    // The first image's queued strips made way for the second image's.
    QCOMPARE(queuedPieces(&fixture.creator), 5);

    gate.open();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.receiver.isComplete(), waitMilliseconds);
    QCOMPARE(fixture.receiver.statuses.first(), int(FractalCreator::ImageStarted));
    // Exactly one ImageStarted is reported across both positions, and the cells must match the
    // second one.
    QCOMPARE(fixture.receiver.statuses.count(int(FractalCreator::ImageStarted)), 1);
    QVERIFY(sameBits(fixture.receiver.cells(), referenceCells(mandelbrot(), second, defaultCalculationSettings(), size)));
}

void FractalCreatorTest::disableAndEnableResumesRemainingStrips()
{
    const QSize size(102, 102);
    GateTask gate;
    QVERIFY(closeGate(gate));
    Fixture fixture(size, mandelbrot(), defaultPosition(mandelbrot()));
    fixture.creator.setEnabled(true);
    // Delivers ImageStarted while every strip still waits behind the gate.
    QCoreApplication::processEvents();
    QCOMPARE(fixture.receiver.statuses, QList<int>{FractalCreator::ImageStarted});

    QCOMPARE(queuedPieces(&fixture.creator), 5);
    fixture.creator.setEnabled(false);
    // Disabling takes all five queued strips out of the pool.
    QCOMPARE(queuedPieces(&fixture.creator), 0);
    fixture.creator.setEnabled(true);
    QCoreApplication::processEvents();
    // Resumed, not restarted: no new image and the handed-over rows stay.
    QCOMPARE(fixture.receiver.statuses, QList<int>{FractalCreator::ImageStarted});
    // Calling takeResult directly shows that re-enabling posted nothing new, and the lent buffer
    // is still there.
    QCOMPARE(fixture.creator.takeResult(fixture.receiver.buffer), int(FractalCreator::NothingNew));
    QVERIFY(fixture.receiver.buffer.data());

    gate.open();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.receiver.isComplete(), waitMilliseconds);
    QCOMPARE(fixture.receiver.statuses.count(int(FractalCreator::ImageStarted)), 1);
    QVERIFY(sameBits(fixture.receiver.cells(),
                     referenceCells(mandelbrot(), defaultPosition(mandelbrot()), defaultCalculationSettings(), size)));
}

void FractalCreatorTest::finalImageOnlyReportsEachImageOnce()
{
    // One worker, so that a second gate queued behind the first image's strips
    // holds the next image until the first one has been taken.
    EngineTestApplication::instance()->restartTaskManager(1);
    const QSize size(52, 79);
    const Position first = defaultPosition(mandelbrot());
    const Position second = position(0.2, 0.5, 0.5);
    const Position third = position(-1.2, 0.1, 1.0, 45);
    GateTask gate;
    QVERIFY(closeGate(gate));
    Fixture fixture(size, mandelbrot(), first);
    fixture.creator.setFinalImageOnly(true);
    fixture.creator.setEnabled(true);
    // Two changes are made before any strip runs. Only the first and third positions are expected
    // as complete images.
    fixture.creator.setPosition(second);
    fixture.creator.setPosition(third);
    GateTask between(0);
    // With one worker, this gate is queued behind the strips already waiting. Once it is entered,
    // it holds the worker so the next image cannot be computed before it opens.
    pool()->addTask(&between, 1);

    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.receiver.completeImages.size(), 1, waitMilliseconds);
    QVERIFY(between.waitUntilEntered(1));
    QCoreApplication::processEvents();
    // In final-image-only mode no ImageStarted or RowsFinished is reported, only ImageComplete.
    QCOMPARE(fixture.receiver.statuses, QList<int>{FractalCreator::ImageComplete});
    // Here the receiver owns its buffer, and the whole size is marked dirty at once.
    QVERIFY(fixture.receiver.buffer.isOwned());
    QCOMPARE(fixture.receiver.buffer.dirtyRects(), QList<QRect>{QRect(QPoint(0, 0), size)});
    QVERIFY(sameBits(fixture.receiver.completeImages.at(0),
                     referenceCells(mandelbrot(), first, defaultCalculationSettings(), size)));

    between.open();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.receiver.completeImages.size(), 2, waitMilliseconds);
    QCOMPARE(fixture.receiver.statuses,
             (QList<int>{FractalCreator::ImageComplete, FractalCreator::ImageComplete}));
    // The second image holds the third position, so the intermediate second position is never
    // delivered.
    QVERIFY(sameBits(fixture.receiver.completeImages.at(1),
                     referenceCells(mandelbrot(), third, defaultCalculationSettings(), size)));
}

void FractalCreatorTest::sizeChangeCancelsFinalImage()
{
    const QSize small(40, 40);
    const QSize large(70, 61);
    GateTask gate;
    QVERIFY(closeGate(gate));
    Fixture fixture(small, mandelbrot(), defaultPosition(mandelbrot()));
    fixture.creator.setFinalImageOnly(true);
    fixture.creator.setEnabled(true);
    // The size changes before any strip of the small image has run.
    fixture.creator.setSize(large);
    gate.open();

    QTRY_COMPARE_WITH_TIMEOUT(fixture.receiver.completeImages.size(), 1, waitMilliseconds);
    // Only one image is reported, and it has the large size.
    QCOMPARE(fixture.receiver.statuses, QList<int>{FractalCreator::ImageComplete});
    QCOMPARE(fixture.receiver.buffer.size(), large);
    QVERIFY(sameBits(fixture.receiver.completeImages.at(0),
                     referenceCells(mandelbrot(), defaultPosition(mandelbrot()), defaultCalculationSettings(), large)));
}

void FractalCreatorTest::lentBufferSurvivesRestartUntilTaken()
{
    GateTask gate;
    QVERIFY(closeGate(gate));
    Fixture fixture(QSize(102, 102), mandelbrot(), defaultPosition(mandelbrot()));
    fixture.creator.setEnabled(true);
    QCoreApplication::processEvents();
    // ImageStarted has already lent the creator's buffer to the receiver.
    QVERIFY(fixture.receiver.buffer.data());

    // A new size replaces the buffer while the receiver still shows the old one:
    // until it takes the next result, its cells must stay readable (the address
    // sanitizer watches these reads).
    fixture.creator.setSize(QSize(202, 202));
    // The old 102 x 102 cells are still read here, before the receiver has taken anything new.
    QCOMPARE(fixture.receiver.cells().size(), 102 * 102);

    QCoreApplication::processEvents();
    // Processing events lets the receiver take the new, larger buffer.
    QCOMPARE(fixture.receiver.buffer.size(), QSize(202, 202));
    gate.open();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.receiver.isComplete(), waitMilliseconds);
}

void FractalCreatorTest::rapidChangesWhileStripsRun()
{
    const QList<QSize> sizes{QSize(202, 152), QSize(302, 202), QSize(202, 152), QSize(97, 131)};
    Fixture fixture(sizes.first(), mandelbrot(), defaultPosition(mandelbrot()));
    fixture.creator.setEnabled(true);

    // A fixed seed makes every run apply the same sequence of changes.
    QRandomGenerator random(1234);
    Position where = defaultPosition(mandelbrot());
    QSize size = sizes.first();
    for (int step = 0; step < 60; ++step) {
        where = position(-0.7 + random.bounded(0.4), random.bounded(0.4), random.bounded(2.0), random.bounded(360.0));
        // Cycles through four kinds of change: a position only, a size and then a position, a
        // whole fractal followed by disable and enable, and a position followed by event
        // processing.
        switch (step % 4) {
        case 0:
            fixture.creator.setPosition(where);
            break;
        case 1:
            // step / 4 picks the next size each time round the cycle. For example, steps 1, 5, 9
            // and 13 use sizes 0, 1, 2 and 3.
            size = sizes.at(step / 4 % sizes.size());
            fixture.creator.setSize(size);
            fixture.creator.setPosition(where);
            break;
        case 2:
            fixture.creator.setFractal(mandelbrot(), where);
            fixture.creator.setEnabled(false);
            fixture.creator.setEnabled(true);
            break;
        default:
            fixture.creator.setPosition(where);
            // Lets the receiver take results in the middle of the sequence, so a change can arrive
            // while it holds a lent buffer.
            QCoreApplication::processEvents();
            break;
        }
    }
    // Waits for the last size as well, so a complete image of an earlier size cannot satisfy the
    // check.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.receiver.isComplete() && fixture.receiver.buffer.size() == size,
                             waitMilliseconds);
    // Step 59 is case 3, so where is the position set last, and the final image must be exactly
    // that view.
    QVERIFY(sameBits(fixture.receiver.cells(), referenceCells(mandelbrot(), where, defaultCalculationSettings(), size)));
}

void FractalCreatorTest::destructionWaitsForRunningStrips()
{
    CalculationSettings heavy = defaultCalculationSettings();
    // The image is computed with non-default depth and detail at 402 x 302.
    heavy.depth = 4.0;
    heavy.detail = 0.0;
    auto receiver = std::make_unique<RecordingReceiver>();
    // The receiver is passed to the creator's constructor, and the creator is never deleted on its
    // own. Resetting the receiver below ends both of them.
    auto* creator = new FractalCreator(receiver.get());
    creator->setReceiver(receiver.get());
    receiver->setCreator(creator);
    creator->setSize(QSize(402, 302));
    creator->setFractal(mandelbrot(), position(-0.745, 0.11, 2.0));
    creator->setCalculationSettings(heavy);
    creator->setEnabled(true);
    // Waits until at least one strip has finished, so other strips are running or queued at the
    // moment of deletion.
    QTRY_VERIFY_WITH_TIMEOUT(receiver->statuses.contains(FractalCreator::RowsFinished), waitMilliseconds);

    // As the renderer goes, so goes its creator: strips still running end first,
    // queued ones never start (a piece of a deleted creator would run on freed
    // memory), and nothing is posted to the dying receiver.
    receiver.reset();
    // Processes anything that is still posted, which would reach a deleted receiver if the creator
    // had posted after its end.
    QCoreApplication::processEvents();
}

void FractalCreatorTest::poolGoneBeforeCreator()
{
    // One worker, so the opened gate and the queued strips share it.
    EngineTestApplication::instance()->restartTaskManager(1);
    GateTask gate;
    QVERIFY(closeGate(gate));
    auto fixture = std::make_unique<Fixture>(QSize(102, 102), mandelbrot(), defaultPosition(mandelbrot()));
    fixture->creator.setEnabled(true);

    // The pool drops the strips still queued when it goes; the creator must
    // not wait for them.
    gate.open();
    // The pool is deleted while strips of the image may still be queued.
    EngineTestApplication::instance()->deleteTaskManager();
    // The position is changed after the pool is gone, and the fixture is then destroyed. Both must
    // return.
    fixture->creator.setPosition(position(0.3, 0.3, 1.0));
    fixture.reset();
}

SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, FractalCreatorTest)

#include "tst_fractalcreator.moc"
