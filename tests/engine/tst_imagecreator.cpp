/*
 * Qt Test cases for ImageCreator, which builds a coloured image from horizontal bands that it
 * computes on the shared task manager. bandsFor is checked against fixed row ranges and against
 * the rule that overlapping bands colour each image row exactly once. setImageSize is checked for
 * which sizes it accepts and for a black initial image. Finished images are compared pixel for
 * pixel with referenceImage, which runs sampling, interpolation, refinement and colouring on the
 * test thread, both with one worker and with eight. SignalLog records progress and completion to
 * check their order, and two tests delete the creator early to check that no completion is
 * reported.
 */
#include "rowranges.h"
#include "bufferregion.h"
#include "calculationsettings.h"
#include "colorizebuffer.h"
#include "colormap.h"
#include "colorsettings.h"
#include "enginetestapplication.h"
#include "fractalmath/calculationmethod.h"
#include "fractalmath/sampling.h"
#include "fractaltype.h"
#include "gatetask.h"
#include "gradient.h"
#include "imagecreator.h"
#include "iterationbuffer.h"
#include "planemapping.h"
#include "position.h"
#include "rendersettings.h"
#include "taskmanager.h"

#include <QStringList>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int waitMilliseconds = workerWaitSeconds * 1000;
// A distinct background colour, so pixels coloured as background can be recognised in the
// comparison.
const QColor background(10, 20, 30);

FractalType mandelbrot(int exponent = 2, int formula = 0)
{
    FractalType type;
    type.integerExponent = exponent;
    type.formula = formula;
    return type;
}

FractalType julia()
{
    FractalType type = mandelbrot();
    type.kind = FractalType::Julia;
    type.juliaConstant = QPointF(-0.4, 0.6);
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

RenderSettings filter(int level)
{
    RenderSettings settings = defaultRenderSettings();
    settings.antialiasing = level;
    return settings;
}

ColorSettings mirroredColors()
{
    ColorSettings settings = defaultColorSettings();
    settings.mirrored = true;
    settings.reversed = true;
    settings.scale = 0.13;
    settings.offset = 0.4;
    return settings;
}

// The image the generator must make, built on this thread from the same steps
// and the same colouring, band by band from the top.
QImage referenceImage(QSize size, const FractalType& type, const Position& where, const ColorSettings& colors,
                      int level)
{
    // Not the generator's initial black: a pixel that either side leaves
    // unwritten makes the two images differ.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    // The colour table is filled from the default gradient, as configure() gives it to the
    // creator.
    std::vector<QRgb> table(colorTableSize);
    defaultGradient().fillColorTable(table.data(), colorTableSize);
    const ColorMap map(table.data(), colorTableSize, background.rgb(), colors);
    const CalculationSettings settings = defaultCalculationSettings();
    // Iteration limit from the same settings and position that configure() passes to the creator.
    const int limit = maxIterations(settings, where);
    // Filter levels outside 0..3 fall back to 0, which is what the rows with levels 7 and -1
    // expect.
    const int usedLevel = level >= 0 && level <= 3 ? level : 0;
    std::unique_ptr<FractalMath::CalculationMethod> method(FractalMath::createCalculationMethod(type));
    for (const QRect& band : ImageCreator::bandsFor(size)) {
        // Zero-filled cells. When there is no calculation method they stay zero and are coloured
        // as they are.
        double* cells = new double[band.width() * band.height()]();
        BufferRegion region = bufferRegion(cells, band.width(), QRect(QPoint(0, 0), band.size()));
        // The mapping carries the band's offset in the image, so each band samples its own part of
        // the plane.
        const PlaneMapping mapping = planeMapping(where, size, band.left(), band.top());
        if (method) {
            FractalMath::sampleGrid(mapping, region, method.get(), limit);
            FractalMath::interpolateGrid(region);
            FractalMath::refineGrid(mapping, region, method.get(), limit, settings.detail);
        }
        IterationBuffer buffer;
        buffer.adopt(cells, band.width(), band.size());
        // A band's last two rows are not coloured, because the next band starts at the first of
        // them. For 100 x 100, bands 0-60 and 59-101 colour rows 0..58 and 59..99.
        const int rows = qMin(size.height() - band.top(), band.height() - 2);
        colorizeBufferTo(image, QPoint(0, band.top()), buffer, QRect(0, 0, size.width(), rows), map, usedLevel);
    }
    return image;
}

// Records the generator's signals on the GUI thread, in the order they arrive.
class SignalLog : public QObject
{
public:
    // Queued by default, so entries are appended on this thread in posting order. DirectConnection
    // records them in the emitting thread at the moment they are emitted.
    explicit SignalLog(ImageCreator* creator, Qt::ConnectionType type = Qt::QueuedConnection)
    {
        connect(creator, &ImageCreator::progressChanged, this, [this](int value) { entries.append(value); }, type);
        connect(creator, &ImageCreator::completed, this, [this] { entries.append(completedEntry); }, type);
    }

    // Marks completion in the list. Progress values in these tests are positive band counts, so -1
    // cannot clash with them.
    static constexpr int completedEntry = -1;
    QList<int> entries;
};

// Sets everything start() uses. On a rejected size, QVERIFY fails the test but only returns from
// this helper.
void configure(ImageCreator& creator, QSize size, const FractalType& type, const Position& where,
               const ColorSettings& colors = defaultColorSettings(), int level = RenderSettings::Medium)
{
    QVERIFY(creator.setImageSize(size));
    creator.setFractal(type, where);
    creator.setCalculationSettings(defaultCalculationSettings());
    creator.setRenderSettings(filter(level));
    creator.setColoring(defaultGradient(), background, colors);
}

TaskManager* pool()
{
    return EngineTestApplication::instance()->taskManager();
}

} // namespace

class ImageCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void bands_data();
    void bands();
    void imageSize_data();
    void imageSize();
    void imageEqualsReference_data();
    void imageEqualsReference();
    void progressThenCompletion();
    void destroyedRightAfterStart();
    void destroyedWhileBandsRun();
};

void ImageCreatorTest::init()
{
    // Each test starts with the default number of workers, because some tests restart the manager
    // with other counts.
    EngineTestApplication::instance()->restartTaskManager(TaskManager::defaultWorkerCount());
}

void ImageCreatorTest::bands_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("rows");

    // Rows are inclusive ranges of at most 61 rows, each starting two rows before the previous
    // band's end. Widths are the smallest 3k + 1 that is at least width + 2, so 100 becomes 103
    // and 11 becomes 13.
    QTest::newRow("100 x 100") << QSize(100, 100) << 103 << "0-60 59-101";
    QTest::newRow("1 x 1") << QSize(1, 1) << 4 << "0-3";
    QTest::newRow("57 rows: one whole band") << QSize(10, 57) << 13 << "0-60";
    // The first band already colours all 58 rows, so the one-row second band colours none and the
    // loop below skips it.
    QTest::newRow("58 rows: a band of one row") << QSize(11, 58) << 13 << "0-60 59-59";
    QTest::newRow("width 3k + 1") << QSize(4, 20) << 7 << "0-21";
    QTest::newRow("three bands") << QSize(200, 160) << 202 << "0-60 59-119 118-163";
    QTest::newRow("empty") << QSize(0, 0) << 0 << "";
}

void ImageCreatorTest::bands()
{
    QFETCH(QSize, size);
    QFETCH(int, columns);
    QFETCH(QString, rows);

    const QList<QRect> bands = ImageCreator::bandsFor(size);
    QCOMPARE(bands, rowRanges(rows, columns));

    // Each band colours the image rows after its predecessor's, and together
    // they colour every row once.
    int nextRow = 0;
    for (const QRect& band : bands) {
        QCOMPARE(band.width() % 3, 1);
        QCOMPARE(band.height() % 3, 1);
        // The same count referenceImage colours: all but the band's last two rows, cut off at the
        // image bottom.
        const int colouredRows = qMin(size.height() - band.top(), band.height() - 2);
        if (colouredRows <= 0)
            continue;
        QCOMPARE(band.top(), nextRow);
        nextRow += colouredRows;
    }
    // qMax covers negative heights. An empty size gives no bands and leaves nextRow at 0.
    QCOMPARE(nextRow, qMax(size.height(), 0));
}

void ImageCreatorTest::imageSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("ordinary") << QSize(30, 20) << true;
    QTest::newRow("no rows") << QSize(30, 0) << false;
    QTest::newRow("no columns") << QSize(0, 20) << false;
    QTest::newRow("negative") << QSize(-1, -1) << false;
    // 2^28 on each side is expected to be rejected, leaving the earlier 7 x 5 image in place.
    QTest::newRow("beyond any image") << QSize(1 << 28, 1 << 28) << false;
}

void ImageCreatorTest::imageSize()
{
    QFETCH(QSize, size);
    QFETCH(bool, accepted);

    ImageCreator creator;
    // A valid size is set first, so a rejected size can be seen to leave the previous image
    // unchanged.
    QVERIFY(creator.setImageSize(QSize(7, 5)));
    QCOMPARE(creator.setImageSize(size), accepted);
    const QImage image = creator.image();
    QCOMPARE(image.size(), accepted ? size : QSize(7, 5));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // Initialised before any band is coloured.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), qRgb(0, 0, 0));
}

void ImageCreatorTest::imageEqualsReference_data()
{
    QTest::addColumn<int>("workers");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<FractalType>("type");
    QTest::addColumn<Position>("where");
    QTest::addColumn<ColorSettings>("colors");
    QTest::addColumn<int>("level");

    // The scenes cover a single pixel, a height that fits one band, many bands with mirrored
    // colouring and rotation, every filter level including out-of-range ones, and exponent 7.
    const struct
    {
        const char* name;
        QSize size;
        FractalType type;
        Position where;
        ColorSettings colors;
        int level;
    } scenes[] = {
        {"100 x 100, medium filter", QSize(100, 100), mandelbrot(), defaultPosition(mandelbrot()),
         defaultColorSettings(), RenderSettings::Medium},
        {"1 x 1", QSize(1, 1), mandelbrot(), position(-1.5, 0.0, 0.0), defaultColorSettings(), RenderSettings::High},
        {"57 rows", QSize(31, 57), julia(), position(0, 0, -0.45), defaultColorSettings(), RenderSettings::Low},
        {"many bands, mirrored, rotated", QSize(123, 301), mandelbrot(3, 2), position(-0.15, 0.15, 0.2, 30),
         mirroredColors(), RenderSettings::High},
        {"no filter", QSize(64, 130), mandelbrot(), position(-0.75, 0.1, 1.5), defaultColorSettings(),
         RenderSettings::None},
        {"filter level beyond the range", QSize(40, 70), mandelbrot(), defaultPosition(mandelbrot()),
         defaultColorSettings(), 7},
        {"negative filter level", QSize(40, 70), mandelbrot(), defaultPosition(mandelbrot()),
         defaultColorSettings(), -1},
        {"type without method", QSize(33, 66), mandelbrot(7), defaultPosition(mandelbrot()),
         defaultColorSettings(), RenderSettings::Medium},
    };
    // Every scene runs with one worker and with eight, so the single-threaded and the parallel
    // handling of the bands are both compared with the reference.
    for (int workers : {1, 8}) {
        for (const auto& scene : scenes)
            QTest::addRow("%s, %d workers", scene.name, workers)
                << workers << scene.size << scene.type << scene.where << scene.colors << scene.level;
    }
}

void ImageCreatorTest::imageEqualsReference()
{
    QFETCH(int, workers);
    QFETCH(QSize, size);
    QFETCH(FractalType, type);
    QFETCH(Position, where);
    QFETCH(ColorSettings, colors);
    QFETCH(int, level);

    EngineTestApplication::instance()->restartTaskManager(workers);
    ImageCreator creator;
    SignalLog log(&creator);
    configure(creator, size, type, where, colors, level);
    creator.start();
    // The image is read only after the queued completion signal has arrived on this thread.
    QTRY_VERIFY_WITH_TIMEOUT(log.entries.contains(SignalLog::completedEntry), waitMilliseconds);

    const QImage image = creator.image();
    const QImage expected = referenceImage(size, type, where, colors, level);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QVERIFY(image == expected);
    // When the type has no calculation method, every pixel must be the background colour.
    if (!FractalMath::createCalculationMethod(type)) {
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                QCOMPARE(image.pixel(x, y), background.rgb());
    }
}

void ImageCreatorTest::progressThenCompletion()
{
    const QSize size(90, 400);
    // 90 x 400 gives several bands. Progress is expected as counts 1, 2, ... up to the band total,
    // followed by exactly one completion.
    const int bandCount = ImageCreator::bandsFor(size).size();
    ImageCreator creator;
    SignalLog log(&creator);
    configure(creator, size, mandelbrot(), defaultPosition(mandelbrot()));
    creator.start();
    QTRY_VERIFY_WITH_TIMEOUT(log.entries.contains(SignalLog::completedEntry), waitMilliseconds);
    // Delivers any signals still queued after completion, so an extra or late report would show up
    // in the list.
    QCoreApplication::processEvents();

    QList<int> expected;
    for (int value = 1; value <= bandCount; ++value)
        expected.append(value);
    expected.append(SignalLog::completedEntry);
    QCOMPARE(log.entries, expected);
}

void ImageCreatorTest::destroyedRightAfterStart()
{
    GateTask gate;
    // Every worker is held by the gate, so no band can start before the creator is deleted.
    pool()->addTask(&gate, pool()->workerCount());
    QVERIFY(gate.waitUntilEntered(pool()->workerCount()));

    const QSize size(50, 300);
    const int bandCount = ImageCreator::bandsFor(size).size();
    auto* creator = new ImageCreator;
    SignalLog log(creator, Qt::DirectConnection);
    configure(*creator, size, mandelbrot(), defaultPosition(mandelbrot()));
    creator->start();
    // start() itself emits nothing while all bands wait.
    QVERIFY(log.entries.isEmpty());
    // With DirectConnection, the report made while deleting is recorded during the delete itself,
    // with no event processing needed.
    delete creator;
    // One progress report for the removed bands, and no completion.
    QCOMPARE(log.entries, QList<int>{bandCount});
    // Frees the workers so the tasks that follow can run.
    gate.open();
}

void ImageCreatorTest::destroyedWhileBandsRun()
{
    // A single worker runs the bands one at a time.
    EngineTestApplication::instance()->restartTaskManager(1);
    // Bands slow enough that the image is far from done when the first
    // progress report has reached this thread.
    const QSize size(1000, 1150);
    auto creator = std::make_unique<ImageCreator>();
    SignalLog log(creator.get());
    configure(*creator, size, mandelbrot(), position(-0.7436, 0.1318, 2.5));
    CalculationSettings heavy = defaultCalculationSettings();
    heavy.depth = 3.5;
    heavy.detail = 0.0;
    creator->setCalculationSettings(heavy);
    creator->start();
    // The first progress report has arrived, and completion must not have arrived with it.
    QTRY_VERIFY_WITH_TIMEOUT(!log.entries.isEmpty(), waitMilliseconds);
    QVERIFY(!log.entries.contains(SignalLog::completedEntry));

    // The running band ends first; the bands left over are never coloured, so
    // the image is not reported complete.
    creator.reset();
    // Delivers anything queued before or during destruction; there must still be no completion.
    QCoreApplication::processEvents();
    QVERIFY(!log.entries.contains(SignalLog::completedEntry));
}

SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, ImageCreatorTest)

#include "tst_imagecreator.moc"
