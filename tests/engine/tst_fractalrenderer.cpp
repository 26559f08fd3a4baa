/*
 * Qt Test cases for FractalRenderer. Most run against a FractalModel that is rebuilt for every
 * test with a Mandelbrot document at its default position and a 202 by 152 view. The tests check
 * conversions between a Position and a view-to-plane QTransform for round trips and scale, and
 * compare gestures given as view transforms with the positions they should produce. They also
 * compare Julia positions and Julia types taken from view points with expected values.
 * RecordingView stands in for the on-screen view and appends a name for each call, so tests can
 * assert which notifications arrived and in what order. Each test that attaches a RecordingView
 * switches rendering off and detaches the view again before the local view is destroyed.
 */
#include "applicationdata.h"
#include "enginetestapplication.h"
#include "fractalmetatypes.h"
#include "fractalmodel.h"
#include "fractalrenderer.h"
#include "fractalview.h"
#include "gatetask.h"
#include "iterationbuffer.h"
#include "taskmanager.h"

#include <QtTest>

#include <memory>

namespace {

// A view that writes down what its renderer asks of it.
class RecordingView : public FractalView
{
public:
    void clearImage() override { calls << "clear"; }
    void previewTransform(const QTransform& oldToNew) override
    {
        calls << "preview";
        lastPreview = oldToNew;
    }
    // The three image calls record the buffer's size, whether it held data, and how many top rows
    // its dirty region covers.
    void startImage(const IterationBuffer& buffer) override { record("start", buffer); }
    void updateImage(const IterationBuffer& buffer) override { record("update", buffer); }
    void finishImage(const IterationBuffer& buffer) override { record("finish", buffer); }
    void setColoring(const Gradient&, const QColor&, const ColorSettings&) override { calls << "coloring"; }
    void setGradient(const Gradient&) override { calls << "gradient"; }
    void setBackgroundColor(const QColor&) override { calls << "background"; }
    void setColorSettings(const ColorSettings&) override { calls << "colorSettings"; }
    void setRenderSettings(const RenderSettings&) override { calls << "renderSettings"; }
    void setAnimationPhases(const AnimationPhases&) override { calls << "phases"; }

    // Whether the last result handed over covers every row of its size.
    bool complete() const { return covered > 0 && covered == size.height(); }

    // Names in call order. Tests clear this after setup, so only the calls caused by the step
    // under test are counted.
    QStringList calls;
    QTransform lastPreview;
    QSize size;
    // Rows reported dirty by the last image call, or 0 when the dirty region is not one rectangle
    // that starts at row 0.
    int covered = 0;
    bool hadData = false;

private:
    void record(const char* call, const IterationBuffer& buffer)
    {
        calls << call;
        size = buffer.size();
        hadData = buffer.data() != nullptr;
        // Only a single dirty rectangle starting at the top row counts. For a 152-row buffer, one
        // rectangle over rows 0..151 gives 152. Two rectangles, or one starting at row 10, give 0,
        // so complete() stays false for partial updates.
        covered = buffer.dirtyRects().isEmpty() ? 0 : buffer.dirtyRects().first().height();
        if (buffer.dirtyRects().size() > 1 || (!buffer.dirtyRects().isEmpty() && buffer.dirtyRects().first().top() != 0))
            covered = 0;
    }
};

// A FractalType left at its defaults except for exponent 2; init() loads this type into the model.
FractalType mandelbrot()
{
    FractalType type;
    type.integerExponent = 2;
    return type;
}

// The same type switched to the Julia kind with the given constant, so two calls with equal
// constants compare equal in QCOMPARE.
FractalType juliaAt(const QPointF& constant)
{
    FractalType type = mandelbrot();
    type.kind = FractalType::Julia;
    type.juliaConstant = constant;
    return type;
}

// Absolute tolerances: 1e-12 for the centre coordinates, which are near unit size in these tests,
// and a looser 1e-6 for zoom and angle.
bool closeTo(const Position& a, const Position& b)
{
    return qAbs(a.center.x() - b.center.x()) < 1e-12 && qAbs(a.center.y() - b.center.y()) < 1e-12
        && qAbs(a.zoom - b.zoom) < 1e-6 && qAbs(a.angle - b.angle) < 1e-6;
}

// Prints every field with 17 significant digits, enough to tell apart any two doubles, for use in
// failure messages.
QString describe(const Position& p)
{
    return QStringLiteral("(%1, %2) zoom %3 angle %4")
        .arg(p.center.x(), 0, 'g', 17).arg(p.center.y(), 0, 'g', 17).arg(p.zoom, 0, 'g', 17).arg(p.angle, 0, 'g', 17);
}

} // namespace

class FractalRendererTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void transformRoundTrip_data();
    void transformRoundTrip();
    void viewHeightSpansZoom();
    void gestureMovesPosition_data();
    void gestureMovesPosition();
    void juliaPosition_data();
    void juliaPosition();
    void juliaTypeAtViewPoint();
    void nearlyEqualPositionStartsNothing();
    void movedPreviewMapsOldToNew();
    void setFractalWithSameTypeMoves();
    void finalImageOnlyNeverPreviews();
    void juliaTypeClearsHovering();
    void hoverAndDoubleClick();
    void nothingWithoutModel();
    void resultsReachTheView();
    void eventsWhileDisabledWait();
    void setViewPushesModelColouring();

private:
    // Rebuilt in init() and torn down in cleanup(), where the model is reset first and the
    // application's pointer to this data is cleared before the data itself goes.
    std::unique_ptr<ApplicationData> m_data;
    std::unique_ptr<FractalModel> m_model;
};

void FractalRendererTest::initTestCase()
{
    // Called once before all tests, ahead of the data functions that put Position, FractalType and
    // QTransform into columns.
    registerFractalMetaTypes();
}

void FractalRendererTest::init()
{
    // Settings are cleared and a fresh ApplicationData is created for every test, so nothing
    // stored by one test is seen by the next.
    static_cast<TestApplication*>(qApp)->clearSettings();
    m_data.reset(new ApplicationData(static_cast<TestApplication*>(qApp)->settings()));
    EngineTestApplication::instance()->setApplicationData(m_data.get());
    m_model.reset(new FractalModel);
    m_model->setFractal(mandelbrot(), defaultPosition(mandelbrot()));
    // With a 202 x 152 view the centre pixel is (101, 76). viewHeightSpansZoom and the gesture
    // rows rely on this.
    m_model->renderer()->setViewSize(QSize(202, 152));
}

void FractalRendererTest::cleanup()
{
    m_model.reset();
    EngineTestApplication::instance()->setApplicationData(nullptr);
    m_data.reset();
}

void FractalRendererTest::transformRoundTrip_data()
{
    QTest::addColumn<Position>("position");
    QTest::addColumn<double>("angle");
    QTest::newRow("default") << Position {QPointF(-0.7, 0), -0.45, 0} << 0.0;
    QTest::newRow("deep and turned") << Position {QPointF(-0.743643887037151, 0.13182590420533), 6.0, 33.25} << 33.25;
    // Angles are expected back normalised into [0, 360): -90 returns as 270 and 450 as 90, while
    // the centre and zoom are unchanged.
    QTest::newRow("negative angle") << Position {QPointF(0.25, -0.5), 1.0, -90} << 270.0;
    QTest::newRow("past a full turn") << Position {QPointF(0, 0), 2.0, 450} << 90.0;
}

void FractalRendererTest::transformRoundTrip()
{
    QFETCH(Position, position);
    QFETCH(double, angle);
    FractalRenderer* renderer = m_model->renderer();
    // Position to transform and back again. Only the angle may differ from the input, and only by
    // a multiple of 360.
    const Position back = renderer->transformToPosition(renderer->positionToTransform(position));
    Position expected = position;
    expected.angle = angle;
    QVERIFY2(closeTo(back, expected), qPrintable(describe(back)));
}

void FractalRendererTest::viewHeightSpansZoom()
{
    FractalRenderer* renderer = m_model->renderer();
    // At zoom 1 and angle 0, the view centre (101, 76) maps to the position's centre. The full
    // 152-pixel height spans 10^-1 = 0.1 plane units, so the visible height is 10^-zoom.
    const QTransform transform = renderer->positionToTransform(Position {QPointF(1, 2), 1.0, 0});
    QCOMPARE(transform.map(QPointF(101, 76)), QPointF(1, 2));
    const QPointF top = transform.map(QPointF(101, 0));
    const QPointF bottom = transform.map(QPointF(101, 152));
    QVERIFY(qAbs((bottom.y() - top.y()) - 0.1) < 1e-12);
}

// The view hands over the map from image points before a gesture to image
// points after it; the new position shows at q what the old showed at M⁻¹(q).
void FractalRendererTest::gestureMovesPosition_data()
{
    QTest::addColumn<QTransform>("gesture");
    QTest::addColumn<Position>("expected");
    // At zoom -0.45 the 152-pixel height spans 10^0.45 ≈ 2.818 plane units, so one pixel is about
    // 0.01854.
    const double unit = std::pow(10.0, 0.45) / 152; // plane units per view pixel
    // Moving the image right by 10 pixels brings content from the left into view, so the centre
    // moves 10 pixels' worth toward smaller x.
    QTest::newRow("pan right by 10 pixels") << QTransform::fromTranslate(10, 0)
                                            << Position {QPointF(-0.7 - 10 * unit, 0), -0.45, 0};
    QTransform zoom;
    // Scaling by 10 about the view centre keeps the centre and adds log10(10) = 1 to the zoom, so
    // -0.45 becomes 0.55.
    zoom.translate(101, 76).scale(10, 10).translate(-101, -76);
    QTest::newRow("zoom by 10 about the centre") << zoom << Position {QPointF(-0.7, 0), 0.55, 0};
    QTransform turn;
    // Turning 90 degrees about the view centre keeps the centre and zoom and sets the angle to 90.
    turn.translate(101, 76).rotate(90).translate(-101, -76);
    QTest::newRow("turn by 90 degrees") << turn << Position {QPointF(-0.7, 0), -0.45, 90};
}

void FractalRendererTest::gestureMovesPosition()
{
    QFETCH(QTransform, gesture);
    QFETCH(Position, expected);
    m_model->setPosition(Position {QPointF(-0.7, 0), -0.45, 0});
    // trackTransform only sets the model's tracking position. applyTransform then gives the
    // model's real position the same move, and clearTracking ends tracking.
    m_model->renderer()->trackTransform(gesture);
    QVERIFY(m_model->isTracking());
    QVERIFY2(closeTo(m_model->trackingPosition(), expected), qPrintable(describe(m_model->trackingPosition())));
    m_model->renderer()->applyTransform(gesture);
    QVERIFY2(closeTo(m_model->position(), expected), qPrintable(describe(m_model->position())));
    m_model->renderer()->clearTracking();
    QVERIFY(!m_model->isTracking());
}

void FractalRendererTest::juliaPosition_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("exponent");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("juliaZoom");
    // The expected values fit juliaZoom = -0.45 + (zoom + 0.45) / exponent. For example, the cube
    // at 1.05 gives -0.45 + 1.5 / 3 = 0.05, and exponent 2.5 at 2.05 gives -0.45 + 2.5 / 2.5 =
    // 0.55.
    QTest::newRow("square at the start") << 0 << 2.0 << -0.45 << -0.45;
    QTest::newRow("cube deeper in") << 0 << 3.0 << 1.05 << 0.05;
    QTest::newRow("real exponent") << 1 << 2.5 << 2.05 << 0.55;
}

void FractalRendererTest::juliaPosition()
{
    QFETCH(int, mode);
    QFETCH(double, exponent);
    QFETCH(double, zoom);
    QFETCH(double, juliaZoom);
    FractalType type = mandelbrot();
    type.exponentMode = mode;
    // Both exponent fields are filled, so each row holds whichever field its mode reads. int()
    // truncates 2.5 to 2 for the real-exponent row.
    type.integerExponent = int(exponent);
    type.realExponent = exponent;
    m_model->setFractal(type, Position {QPointF(0.3, 0.2), zoom, 10});
    const Position julia = m_model->renderer()->juliaPosition();
    // The Julia view is expected centred at the origin with no turn, whatever the document's
    // centre (0.3, 0.2) and angle 10.
    QCOMPARE(julia.center, QPointF(0, 0));
    QCOMPARE(julia.angle, 0.0);
    QVERIFY2(qAbs(julia.zoom - juliaZoom) < 1e-12, qPrintable(QString::number(julia.zoom)));
}

void FractalRendererTest::juliaTypeAtViewPoint()
{
    FractalType type = mandelbrot();
    type.formula = FractalMath::Conjugate;
    m_model->setFractal(type, Position {QPointF(0.3, 0.2), 1, 0});
    // The view centre (101, 76) maps to the document centre (0.3, 0.2), which becomes the Julia
    // constant. The formula and exponent are expected to carry over from the document's type.
    const FractalType julia = m_model->renderer()->juliaTypeAt(QPointF(101, 76));
    QCOMPARE(julia.kind, int(FractalType::Julia));
    QCOMPARE(julia.juliaConstant, QPointF(0.3, 0.2));
    QCOMPARE(julia.formula, int(FractalMath::Conjugate));
    QCOMPARE(julia.integerExponent, 2);
}

void FractalRendererTest::nearlyEqualPositionStartsNothing()
{
    RecordingView view;
    FractalRenderer* renderer = m_model->renderer();
    renderer->setView(&view);
    m_model->setRenderingEnabled(true);
    view.calls.clear();

    Position nearly = m_model->position();
    // A relative change of 1e-13 in zoom is expected to count as no move, so no preview transform
    // reaches the view.
    nearly.zoom *= 1 + 1e-13;
    renderer->setPosition(nearly);
    QVERIFY(!view.calls.contains("preview"));

    Position lastBit = m_model->position();
    // A one-ulp step of the centre's x toward zero is expected to count as a move and produce
    // exactly one preview.
    lastBit.center.setX(std::nextafter(lastBit.center.x(), 0.0));
    renderer->setPosition(lastBit);
    QCOMPARE(view.calls.count("preview"), 1);
    m_model->setRenderingEnabled(false);
    renderer->setView(nullptr);
}

void FractalRendererTest::movedPreviewMapsOldToNew()
{
    RecordingView view;
    FractalRenderer* renderer = m_model->renderer();
    renderer->setView(&view);
    m_model->setRenderingEnabled(true);
    const Position before = m_model->position();
    Position after = before;
    after.zoom += 1;
    m_model->setPosition(after);
    // What the old view showed at p the new one shows at oldToNew(p).
    const QPointF p(30, 40);
    // The same view point p is mapped to the plane with the old position, and its image under
    // lastPreview is mapped with the new one. Both must land on the same plane point.
    const QPointF plane = renderer->positionToTransform(before).map(p);
    const QPointF q = view.lastPreview.map(p);
    const QPointF again = renderer->positionToTransform(after).map(q);
    QVERIFY(qAbs(plane.x() - again.x()) < 1e-12 && qAbs(plane.y() - again.y()) < 1e-12);
    m_model->setRenderingEnabled(false);
    renderer->setView(nullptr);
}

void FractalRendererTest::setFractalWithSameTypeMoves()
{
    RecordingView view;
    FractalRenderer* renderer = m_model->renderer();
    renderer->setView(&view);
    m_model->setRenderingEnabled(true);
    view.calls.clear();
    // The document's own type with a new position counts as a move and gives one preview.
    renderer->setFractal(mandelbrot(), Position {QPointF(0.1, 0.1), 0, 0});
    QCOMPARE(view.calls.count("preview"), 1);
    // A different type gives no further preview, but the renderer still takes the new type.
    renderer->setFractal(juliaAt(QPointF(0.2, 0.2)), Position {QPointF(0, 0), 0, 0});
    QCOMPARE(view.calls.count("preview"), 1);
    QCOMPARE(renderer->fractalType(), juliaAt(QPointF(0.2, 0.2)));
    m_model->setRenderingEnabled(false);
    renderer->setView(nullptr);
}

void FractalRendererTest::finalImageOnlyNeverPreviews()
{
    RecordingView view;
    // A renderer without a model. Everything it needs (view, size, settings, fractal) is set on it
    // directly before it is enabled.
    FractalRenderer renderer;
    renderer.setView(&view);
    renderer.setFinalImageOnly(true);
    renderer.setViewSize(QSize(62, 47));
    renderer.setCalculationSettings(defaultCalculationSettings());
    renderer.setFractal(mandelbrot(), defaultPosition(mandelbrot()));
    renderer.setEnabled(true);
    renderer.setPosition(Position {QPointF(-0.5, 0), 0, 0});
    // Waits for a finished image that covers all 47 rows. The position change after enabling must
    // produce no previews and no intermediate updates.
    QTRY_VERIFY_WITH_TIMEOUT(view.calls.contains("finish") && view.complete(), workerWaitSeconds * 1000);
    QVERIFY(!view.calls.contains("preview"));
    QVERIFY(!view.calls.contains("update"));
    QCOMPARE(view.calls.count("start"), 1); // the one from enabling
    QCOMPARE(view.size, QSize(62, 47));
}

void FractalRendererTest::juliaTypeClearsHovering()
{
    FractalRenderer* renderer = m_model->renderer();
    // Hovering starts with some Julia type. Changing the document to another non-Julia type keeps
    // the hover, and switching it to a Julia type drops the hover.
    m_model->setHovering(juliaAt(QPointF(0.1, 0.1)), Position {});
    FractalType cube = mandelbrot();
    cube.integerExponent = 3;
    renderer->setFractalType(cube);
    QVERIFY(m_model->isHovering());
    renderer->setFractalType(juliaAt(QPointF(0.3, 0.3)));
    QVERIFY(!m_model->isHovering());
}

void FractalRendererTest::hoverAndDoubleClick()
{
    FractalRenderer preview;
    RecordingView previewView;
    preview.setView(&previewView);
    // A second renderer with its own view serves as the model's hover preview. Hovering enables it
    // and selecting a Julia disables it.
    m_model->setPreviewRenderer(&preview);
    m_model->setHistoryEnabled(true);
    FractalRenderer* renderer = m_model->renderer();
    const QPointF point(20, 30);
    // Computed before hovering, so the expected type reflects the document position at that
    // moment.
    const FractalType julia = renderer->juliaTypeAt(point);

    renderer->hoverAt(point);
    QVERIFY(m_model->isHovering());
    QCOMPARE(m_model->hoveringType(), julia);
    QCOMPARE(m_model->hoveringPosition(), renderer->juliaPosition());
    QVERIFY(preview.isEnabled());
    QCOMPARE(preview.fractalType(), julia);

    // The preview follows the point under the mouse when the document moves.
    m_model->setPosition(Position {QPointF(0, 0), 1, 0});
    // After the document moves, the hover type is recomputed from the same view point under the
    // new position.
    QCOMPARE(m_model->hoveringType(), renderer->juliaTypeAt(point));
    QVERIFY(m_model->hoveringType() != julia);

    const FractalType selected = renderer->juliaTypeAt(point);
    const Position selectedPosition = renderer->juliaPosition();
    // The document becomes the hovered Julia type at the Julia position, and hovering and the
    // preview end. The back history then holds two entries.
    renderer->selectJulia(point);
    QCOMPARE(m_model->fractalType(), selected);
    QCOMPARE(m_model->position(), selectedPosition);
    QVERIFY(!m_model->isHovering());
    QVERIFY(!preview.isEnabled());
    QCOMPARE(m_model->backHistory().size(), 2);

    // Over a Julia document neither does anything.
    const FractalType current = m_model->fractalType();
    renderer->hoverAt(QPointF(1, 1));
    renderer->selectJulia(QPointF(1, 1));
    QVERIFY(!m_model->isHovering());
    QCOMPARE(m_model->fractalType(), current);

    renderer->navigateBack();
    QCOMPARE(m_model->fractalType(), mandelbrot());
    renderer->navigateForward();
    QCOMPARE(m_model->fractalType(), current);
    // A second forward step past the end of the history leaves the type unchanged.
    renderer->navigateForward();
    QCOMPARE(m_model->fractalType(), current);
}

void FractalRendererTest::nothingWithoutModel()
{
    // With no model attached, every call that would reach a model is expected to do nothing, and
    // the position stays default-constructed.
    FractalRenderer renderer;
    renderer.setViewSize(QSize(50, 50));
    renderer.hoverAt(QPointF(1, 1));
    renderer.selectJulia(QPointF(1, 1));
    renderer.applyTransform(QTransform::fromTranslate(3, 3));
    renderer.trackTransform(QTransform::fromTranslate(3, 3));
    renderer.clearTracking();
    renderer.clearHovering();
    renderer.navigateBack();
    renderer.navigateForward();
    renderer.setGradient(defaultGradient());
    QCOMPARE(renderer.position(), Position());
}

void FractalRendererTest::resultsReachTheView()
{
    RecordingView view;
    FractalRenderer* renderer = m_model->renderer();
    renderer->setView(&view);
    m_model->setCalculationSettings(defaultCalculationSettings());
    view.calls.clear();
    m_model->setRenderingEnabled(true);
    // Waits until one update covers all 152 rows. The first call after enabling must be start, and
    // no finish arrives.
    QTRY_VERIFY_WITH_TIMEOUT(view.complete(), workerWaitSeconds * 1000);
    QCOMPARE(view.calls.first(), QStringLiteral("start"));
    QVERIFY(!view.calls.contains("finish"));
    QCOMPARE(view.size, QSize(202, 152));
    QVERIFY(view.hadData);

    m_model->setRenderingEnabled(false);
    // Switching rendering off clears the view, and that clear is its last call.
    QCOMPARE(view.calls.last(), QStringLiteral("clear"));
    renderer->setView(nullptr);
}

void FractalRendererTest::eventsWhileDisabledWait()
{
    // Only one worker, which the GateTask occupies, so the renderer's work cannot run until the
    // gate opens.
    EngineTestApplication::instance()->restartTaskManager(1);
    GateTask gate;
    EngineTestApplication::instance()->taskManager()->addTask(&gate, 1);
    QVERIFY(gate.waitUntilEntered(1));

    RecordingView view;
    FractalRenderer renderer;
    renderer.setView(&view);
    renderer.setViewSize(QSize(32, 32));
    renderer.setCalculationSettings(defaultCalculationSettings());
    renderer.setFractal(mandelbrot(), defaultPosition(mandelbrot()));
    renderer.setEnabled(true);
    // Enabling and then at once disabling means the start news is produced while the renderer is
    // off.
    renderer.setEnabled(false);
    view.calls.clear();

    // The news of the started image is posted while the renderer is off: it
    // stays with the creator until the renderer is switched on again.
    gate.open();
    QVERIFY(gate.waitUntilLeft(1));
    // A short wait plus event processing delivers anything queued. Even so, the view must still
    // have seen nothing.
    QTest::qWait(1);
    QCoreApplication::processEvents();
    QVERIFY(view.calls.isEmpty());

    renderer.setEnabled(true);
    // Re-enabling delivers the held start before setEnabled returns.
    QCOMPARE(view.calls.first(), QStringLiteral("start"));
    QTRY_VERIFY_WITH_TIMEOUT(view.complete(), workerWaitSeconds * 1000);
    // Restores one worker per core for the tests that follow.
    EngineTestApplication::instance()->restartTaskManager(QThread::idealThreadCount());
}

void FractalRendererTest::setViewPushesModelColouring()
{
    RecordingView view;
    m_model->renderer()->setView(&view);
    // Attaching a view to the model's renderer pushes colouring, render settings and phases in
    // that order. A renderer without a model pushes nothing.
    QCOMPARE(view.calls, QStringList({"coloring", "renderSettings", "phases"}));
    m_model->renderer()->setView(nullptr);

    RecordingView alone;
    FractalRenderer renderer;
    renderer.setView(&alone);
    QVERIFY(alone.calls.isEmpty());
}

// Runs the tests inside EngineTestApplication, which the tests reach through qApp and instance().
SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, FractalRendererTest)
#include "tst_fractalrenderer.moc"
