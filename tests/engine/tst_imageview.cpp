/*
 * Drives an ImageView through synthetic key, wheel, mouse and leave events and checks how each one
 * moves the FractalModel's position, tracking, hovering and history. The renderer renders into the
 * view, and WatchedView turns its buffer hand-overs into the `complete` and `rowsArrived` flags
 * that the tests wait on. Expected positions are worked out independently by expectedAfter from a
 * gesture transform in image points, so no test repeats the view's own arithmetic. Further cases
 * compare the view's colouring with a reference built directly from colorizeBuffer, and check that
 * a view, renderer or model can be destroyed before the others.
 */
#include "applicationdata.h"
#include "colorizebuffer.h"
#include "colormap.h"
#include "enginetestapplication.h"
#include "fractalmetatypes.h"
#include "fractalmodel.h"
#include "fractalrenderer.h"
#include "gatetask.h"
#include "imageview.h"
#include "iterationbuffer.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Widget size of the main view; the renderer is asked for a buffer two pixels larger each way.
constexpr int Width = 200;
constexpr int Height = 150;

// An image view that tells when the result of its renderer is complete.
class WatchedView : public ImageView
{
public:
    using ImageView::ImageView;

    // Each hand-over is forwarded to ImageView first, so that size() and the picture are current
    // when note() judges the buffer.
    void startImage(const IterationBuffer& buffer) override
    {
        ImageView::startImage(buffer);
        note(buffer);
    }
    void updateImage(const IterationBuffer& buffer) override
    {
        ImageView::updateImage(buffer);
        note(buffer);
    }
    // A cleared image is not a finished one, so a stale `true` cannot end the next wait early.
    void clearImage() override
    {
        ImageView::clearImage();
        complete = false;
    }
    // A moved preview shows the old picture transformed, so neither flag may carry over to the
    // image that follows it.
    void previewTransform(const QTransform& oldToNew) override
    {
        ImageView::previewTransform(oldToNew);
        complete = false;
        rowsArrived = false;
    }

    // True only after a hand-over whose single dirty rect covers the whole buffer height.
    bool complete = false;
    // Rows of the current image have been handed over since the last moved preview.
    bool rowsArrived = false;

private:
    // `complete` is recomputed on every hand-over, but `rowsArrived` is sticky: it stays true
    // until previewTransform resets it.
    void note(const IterationBuffer& buffer)
    {
        const QList<QRect>& dirty = buffer.dirtyRects();
        rowsArrived = rowsArrived || (buffer.data() && !dirty.isEmpty());
        // The buffer must also match this widget's size plus 2, so an image still sized for an
        // earlier geometry never counts as complete; for the 200×150 view that means 202×152.
        complete = buffer.data() && dirty.size() == 1 && dirty.first().top() == 0
            && dirty.first().height() == buffer.size().height() && buffer.size() == size() + QSize(2, 2);
    }
};

// The parent of the view: receives what the view leaves alone.
class Host : public QWidget
{
public:
    // Codes of the key presses that the view ignored and Qt passed on to this parent, in order.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Every field other than the exponent keeps its default.
FractalType mandelbrot()
{
    FractalType type;
    type.integerExponent = 2;
    return type;
}

// Centre, zoom and angle; the zoom of -0.45 makes the buffer's height span 10^0.45 plane units.
const Position Start {QPointF(-0.7, 0), -0.45, 0};

// Plane units per image pixel at the start position (the renderer maps the
// buffer's height, the view's height plus 2).
double unit()
{
    // Example: 10^0.45 ≈ 2.818 spread over 152 buffer rows gives about 0.01854 plane units per
    // pixel.
    return std::pow(10.0, 0.45) / (Height + 2);
}

// The position that a gesture M (image points before to image points after,
// here also widget points) leads to from the start: the new view shows at
// its centre what the old showed at M⁻¹ of it.
Position expectedAfter(const QTransform& gesture)
{
    // Centre of the 202×152 buffer, (101, 76), which is the point that maps to the position's
    // centre.
    const QPointF centre((Width + 2) / 2.0, (Height + 2) / 2.0);
    const QPointF before = gesture.inverted().map(centre);
    // Image under the inverse of a one-pixel step along x; its length is the inverse scale and its
    // direction the inverse turn.
    const QPointF axis = gesture.inverted().map(centre + QPointF(1, 0)) - before;
    Position position;
    // The pixel offset is scaled without turning it, which fits only because Start's angle is 0.
    position.center = Start.center + unit() * (before - centre);
    // Zooming in by k leaves an axis of length 1/k, so the zoom rises by log10 k; for example
    // zoomAbout(Centre, 2) adds about 0.301.
    position.zoom = Start.zoom - std::log10(std::hypot(axis.x(), axis.y()));
    // The angle is the negated turn of the inverse, in degrees; rotateAbout(Centre, -30) leaves an
    // axis at +30°, giving -30, which the next step turns into 330.
    position.angle = -std::atan2(axis.y(), axis.x()) * 180 / M_PI;
    // Keeps the expected angle within [0, 360).
    if (position.angle < 0)
        position.angle += 360;
    return position;
}

QTransform zoomAbout(QPointF q, double k)
{
    // Moves q to the origin, scales there by k and moves it back, so q stays fixed.
    return QTransform().translate(q.x(), q.y()).scale(k, k).translate(-q.x(), -q.y());
}

QTransform rotateAbout(QPointF q, double degrees)
{
    return QTransform().translate(q.x(), q.y()).rotate(degrees).translate(-q.x(), -q.y());
}

// Widget centre, (100, 75), used as the fixed point of keyboard, Ctrl-wheel and turning gestures.
const QPointF Centre(Width / 2.0, Height / 2.0);

// Centres must agree to 1e-12 and zoom and angle to 1e-9, which leaves room only for rounding
// differences.
bool closeTo(const Position& a, const Position& b)
{
    return qAbs(a.center.x() - b.center.x()) < 1e-12 && qAbs(a.center.y() - b.center.y()) < 1e-12
        && qAbs(a.zoom - b.zoom) < 1e-9 && qAbs(a.angle - b.angle) < 1e-9;
}

QString describe(const Position& p)
{
    // 17 significant digits so that a failing position prints every bit of its doubles.
    return QStringLiteral("(%1, %2) zoom %3 angle %4")
        .arg(p.center.x(), 0, 'g', 17).arg(p.center.y(), 0, 'g', 17).arg(p.zoom, 0, 'g', 17).arg(p.angle, 0, 'g', 17);
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Only presses and double clicks report the button as held; moves and releases carry no held
    // buttons.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
        ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Whether the view took the wheel turn (one it leaves goes on to its parent).
bool sendWheel(QWidget* widget, QPoint pos, int delta, Qt::KeyboardModifiers modifiers)
{
    // The turn is a vertical angle delta with no pixel delta, not inverted; 120 is one wheel
    // notch.
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    // Qt events start out accepted and an ignored wheel event is passed to the parent, so `false`
    // here means the view ignored it.
    return event.isAccepted();
}

// A press of `button` with `modifiers` at `from`, followed by one move to `to`.
struct Drag
{
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint from;
    QPoint to;
};

} // namespace

// Lets Drag be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Drag)

class ImageViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void ignoredKeysReachParent_data();
    void ignoredKeysReachParent();
    void wheel_data();
    void wheel();
    void wheelIgnoredDuringDragAndWhenPassive();
    void drags_data();
    void drags();
    void zoomDragDependsOnDistanceOnly();
    void cancelledDrags_data();
    void cancelledDrags();
    void clickWithoutMoveHovers();
    void extraButtonsNavigate();
    void doubleClickShowsJulia();
    void hoverShowsPreview();
    void resizeHandsOverSizePlusTwo();
    void imageEqualsReferenceColouring_data();
    void imageEqualsReferenceColouring();
    void recolourIgnoresPhase2Alone();
    void recolouringWhileTheSameSizeRestarts();
    void teardownInAnyOrder();

private:
    void render();
    QImage referenceColouring();

    std::unique_ptr<ApplicationData> m_data;
    std::unique_ptr<FractalModel> m_model;
    std::unique_ptr<Host> m_host;
    // Owned by m_host as its child widget, so deleting the host deletes the view.
    WatchedView* m_view = nullptr;
};

void ImageViewTest::initTestCase()
{
    registerFractalMetaTypes();
}

void ImageViewTest::init()
{
    // Each test starts from empty settings, and the application data is built on them and
    // registered before the model exists.
    static_cast<TestApplication*>(qApp)->clearSettings();
    m_data.reset(new ApplicationData(static_cast<TestApplication*>(qApp)->settings()));
    EngineTestApplication::instance()->setApplicationData(m_data.get());
    m_model.reset(new FractalModel);
    m_host.reset(new Host);
    m_view = new WatchedView(m_host.get(), m_model->renderer());
    m_view->setGeometry(0, 0, Width, Height);
    m_host->resize(Width, Height);
    m_model->renderer()->setView(m_view);
    m_view->setInteractive(true);
    m_model->setFractalType(mandelbrot());
    m_model->resetPosition();
    m_model->resetColors();
    m_model->resetCalculationSettings();
    m_model->resetRenderSettings();
    m_model->resetBackgroundColor();
    m_model->setHistoryEnabled(true);
    m_model->setRenderingEnabled(true);
    m_model->setViewMode(1);
    // The window must be exposed before the view can receive events and render; render() then
    // waits for the first full image.
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    render();
}

void ImageViewTest::cleanup()
{
    // The host, and with it the view, goes before the model and its renderer; the application data
    // is unregistered before it is freed.
    m_host.reset();
    m_model.reset();
    EngineTestApplication::instance()->setApplicationData(nullptr);
    m_data.reset();
}

void ImageViewTest::render()
{
    // Waits up to the worker timeout for a complete hand-over, then checks that the view's image
    // is the widget size, two pixels smaller each way than the buffer.
    QTRY_VERIFY_WITH_TIMEOUT(m_view->complete, workerWaitSeconds * 1000);
    QCOMPARE(m_view->image().size(), QSize(Width, Height));
}

void ImageViewTest::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QTransform>("gesture");
    // Arrow keys move by a quarter of the height, 37.5 pixels.
    const double quarter = Height / 4.0;
    QTest::newRow("plus") << int(Qt::Key_Plus) << zoomAbout(Centre, 2);
    QTest::newRow("equal") << int(Qt::Key_Equal) << zoomAbout(Centre, 2);
    QTest::newRow("minus") << int(Qt::Key_Minus) << zoomAbout(Centre, 0.5);
    // Left moves the picture right; the inverse takes the centre to x = 101 - 37.5, so the plane
    // centre moves left by about 37.5 × 0.01854 ≈ 0.695.
    QTest::newRow("left") << int(Qt::Key_Left) << QTransform::fromTranslate(quarter, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << QTransform::fromTranslate(0, quarter);
    QTest::newRow("right") << int(Qt::Key_Right) << QTransform::fromTranslate(-quarter, 0);
    QTest::newRow("down") << int(Qt::Key_Down) << QTransform::fromTranslate(0, -quarter);
}

void ImageViewTest::keys()
{
    QFETCH(int, key);
    QFETCH(QTransform, gesture);
    QTest::keyClick(m_view, Qt::Key(key));
    QVERIFY2(closeTo(m_model->position(), expectedAfter(gesture)), qPrintable(describe(m_model->position())));
    // A key the view uses must not reach the host.
    QVERIFY(m_host->keys.isEmpty());
    // The old picture is shown moved at once, then the new one arrives.
    render();
}

void ImageViewTest::ignoredKeysReachParent_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("plus with Alt") << int(Qt::Key_Plus) << int(Qt::AltModifier);
    QTest::newRow("left with Alt") << int(Qt::Key_Left) << int(Qt::AltModifier);
    QTest::newRow("escape without a drag") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier);
}

void ImageViewTest::ignoredKeysReachParent()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // With Alt, Escape outside a drag, or an unbound key, the position must stay at Start and the
    // key must reach the host.
    QTest::keyClick(m_view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_model->position(), Start);
    QCOMPARE(m_host->keys.last(), key);

    m_host->keys.clear();
    // A passive view passes on even a key it would otherwise take.
    m_view->setInteractive(false);
    QTest::keyClick(m_view, Qt::Key_Plus);
    QCOMPARE(m_model->position(), Start);
    QCOMPARE(m_host->keys, QList<int> {Qt::Key_Plus});
}

void ImageViewTest::wheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QTransform>("gesture");
    const QPoint cursor(50, 40);
    // One notch scales by 10^-0.125 ≈ 0.75, so a forward notch lowers the zoom by 0.125.
    const double notch = std::pow(10.0, -0.125);
    QTest::newRow("forward notch zooms out about the cursor") << 120 << int(Qt::NoModifier) << zoomAbout(cursor, notch);
    QTest::newRow("backward notch zooms in") << -120 << int(Qt::NoModifier) << zoomAbout(cursor, 1 / notch);
    QTest::newRow("Ctrl zooms about the centre") << 120 << int(Qt::ControlModifier) << zoomAbout(Centre, notch);
    // One forward notch with Shift turns by -30 degrees about the centre, which expectedAfter
    // gives as angle 330.
    QTest::newRow("Shift rotates") << 120 << int(Qt::ShiftModifier) << rotateAbout(Centre, -30);
    // Two backward notches with both modifiers turn by +60, so Shift wins over Ctrl.
    QTest::newRow("Shift before Ctrl") << -240 << int(Qt::ShiftModifier | Qt::ControlModifier)
                                       << rotateAbout(Centre, 60);
}

void ImageViewTest::wheel()
{
    QFETCH(int, delta);
    QFETCH(int, modifiers);
    QFETCH(QTransform, gesture);
    // The view must accept the wheel event; expectedAfter then gives the position it should
    // produce.
    QVERIFY(sendWheel(m_view, QPoint(50, 40), delta, Qt::KeyboardModifiers(modifiers)));
    QVERIFY2(closeTo(m_model->position(), expectedAfter(gesture)), qPrintable(describe(m_model->position())));
}

void ImageViewTest::wheelIgnoredDuringDragAndWhenPassive()
{
    // A press without a move already counts as a drag for the wheel and Escape checks below.
    sendMouse(m_view, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    QVERIFY(!sendWheel(m_view, QPoint(50, 40), 120, Qt::NoModifier));
    QCOMPARE(m_model->position(), Start);
    // Escape here ends the drag, so it is taken and the host gets nothing.
    QTest::keyClick(m_view, Qt::Key_Escape);
    QVERIFY(m_host->keys.isEmpty());

    m_view->setInteractive(false);
    QVERIFY(!sendWheel(m_view, QPoint(50, 40), 120, Qt::NoModifier));
    QCOMPARE(m_model->position(), Start);
}

void ImageViewTest::drags_data()
{
    QTest::addColumn<Drag>("drag");
    QTest::addColumn<QTransform>("gesture");
    const QPoint p0(100, 75);
    // A left drag 40 pixels down zooms in by 10^0.1, a tenth of a decade, about the press point.
    QTest::newRow("left zooms in about the press") << Drag {Qt::LeftButton, Qt::NoModifier, QPoint(60, 50), QPoint(60, 90)}
                                                   << zoomAbout(QPointF(60, 50), std::pow(10.0, 0.1));
    QTest::newRow("right zooms out about the press") << Drag {Qt::RightButton, Qt::NoModifier, QPoint(60, 50), QPoint(20, 50)}
                                                     << zoomAbout(QPointF(60, 50), std::pow(10.0, -0.1));
    // A pan moves the picture by the drag vector itself: (130, 55) - (100, 75) = (30, -20).
    QTest::newRow("left with Shift pans") << Drag {Qt::LeftButton, Qt::ShiftModifier, p0, QPoint(130, 55)}
                                          << QTransform::fromTranslate(30, -20);
    QTest::newRow("left with Shift and Ctrl pans") << Drag {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, p0, QPoint(90, 85)}
                                                   << QTransform::fromTranslate(-10, 10);
    QTest::newRow("middle pans") << Drag {Qt::MiddleButton, Qt::ControlModifier, p0, QPoint(80, 75)}
                                 << QTransform::fromTranslate(-20, 0);
    // The press lies at 0° from the centre and the release at -90°, so the picture turns by -90
    // degrees.
    QTest::newRow("right with Shift turns about the centre") << Drag {Qt::RightButton, Qt::ShiftModifier, QPoint(150, 75), QPoint(100, 25)}
                                                             << rotateAbout(Centre, -90);
    // Here 60 pixels to the right and 65 up give a turn of 30 degrees.
    QTest::newRow("right with Ctrl turns sideways") << Drag {Qt::RightButton, Qt::ControlModifier, p0, QPoint(160, 10)}
                                                    << rotateAbout(Centre, 30);
    // 40 pixels up zoom out by 0.1 about the centre, while the 90 pixels sideways change nothing.
    QTest::newRow("left with Ctrl zooms vertically") << Drag {Qt::LeftButton, Qt::ControlModifier, p0, QPoint(10, 35)}
                                                     << zoomAbout(Centre, std::pow(10.0, -0.1));
}

void ImageViewTest::drags()
{
    QFETCH(Drag, drag);
    QFETCH(QTransform, gesture);
    const Position expected = expectedAfter(gesture);
    sendMouse(m_view, QEvent::MouseButtonPress, drag.from, drag.button, drag.modifiers);
    // Only the move is sent during the drag; the press and the release bracket it.
    sendMouse(m_view, QEvent::MouseMove, drag.to, Qt::NoButton, drag.modifiers);
    QVERIFY(m_model->isTracking());
    QVERIFY2(closeTo(m_model->trackingPosition(), expected), qPrintable(describe(m_model->trackingPosition())));
    // While tracking, only trackingPosition follows the drag; the committed position stays at
    // Start until release.
    QCOMPARE(m_model->position(), Start);

    sendMouse(m_view, QEvent::MouseButtonRelease, drag.to, drag.button, drag.modifiers);
    QVERIFY(!m_model->isTracking());
    QVERIFY2(closeTo(m_model->position(), expected), qPrintable(describe(m_model->position())));
    // Release commits the drag as exactly one history entry.
    QCOMPARE(m_model->backHistory().size(), 1);
    render();
}

void ImageViewTest::zoomDragDependsOnDistanceOnly()
{
    const QPoint from(100, 75);
    // Forty pixels in each of the four directions must give the same zoom of +0.1.
    for (const QPoint& to : {QPoint(140, 75), QPoint(60, 75), QPoint(100, 115), QPoint(100, 35)}) {
        sendMouse(m_view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        sendMouse(m_view, QEvent::MouseMove, to, Qt::NoButton);
        QVERIFY(qAbs(m_model->trackingPosition().zoom - (Start.zoom + 0.1)) < 1e-9);
        // Escape cancels each drag, so after the loop the position is still Start.
        QTest::keyClick(m_view, Qt::Key_Escape);
    }
    QCOMPARE(m_model->position(), Start);
}

void ImageViewTest::cancelledDrags_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("escape") << 0;
    QTest::newRow("second press") << 1;
    QTest::newRow("extra button press") << 2;
}

void ImageViewTest::cancelledDrags()
{
    QFETCH(int, how);
    // Two position changes leave two back-history entries, so the final check can see that a
    // cancelled drag adds none.
    m_model->setPosition(Position {QPointF(-0.5, 0), -0.45, 0});
    m_model->setPosition(Start);
    render();
    sendMouse(m_view, QEvent::MouseButtonPress, QPoint(100, 75), Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(m_view, QEvent::MouseMove, QPoint(120, 75), Qt::NoButton);
    QVERIFY(m_model->isTracking());
    // Cancels the Shift pan by Escape, by pressing the right button, or by pressing XButton1,
    // which otherwise goes back in history.
    if (how == 0)
        QTest::keyClick(m_view, Qt::Key_Escape);
    else
        sendMouse(m_view, QEvent::MouseButtonPress, QPoint(120, 75), how == 1 ? Qt::RightButton : Qt::XButton1);
    QVERIFY(!m_model->isTracking());
    QVERIFY(m_host->keys.isEmpty());
    // The later release of the left button must not commit the cancelled pan.
    sendMouse(m_view, QEvent::MouseButtonRelease, QPoint(130, 75), Qt::LeftButton);
    QCOMPARE(m_model->position(), Start);
    // The history still holds exactly the two entries, and XButton1 has not gone back.
    QCOMPARE(m_model->backHistory().size(), 2);
}

void ImageViewTest::clickWithoutMoveHovers()
{
    // A Shift press and release at the same point move nothing but leave the model hovering over
    // the Julia type at that point.
    sendMouse(m_view, QEvent::MouseButtonPress, QPoint(30, 20), Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(m_view, QEvent::MouseButtonRelease, QPoint(30, 20), Qt::LeftButton);
    QCOMPARE(m_model->position(), Start);
    QVERIFY(!m_model->isTracking());
    QVERIFY(m_model->isHovering());
    QCOMPARE(m_model->hoveringType(), m_model->renderer()->juliaTypeAt(QPointF(30, 20)));
    // A hover is not a position change, so the back history stays empty.
    QVERIFY(m_model->backHistory().isEmpty());
}

void ImageViewTest::extraButtonsNavigate()
{
    m_model->setPosition(Position {QPointF(0.25, 0), 0, 0});
    // XButton1 goes back on press, without waiting for the release.
    sendMouse(m_view, QEvent::MouseButtonPress, QPoint(10, 10), Qt::XButton1);
    QCOMPARE(m_model->position(), Start);
    sendMouse(m_view, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::XButton1);
    sendMouse(m_view, QEvent::MouseButtonPress, QPoint(10, 10), Qt::XButton2);
    QCOMPARE(m_model->position(), (Position {QPointF(0.25, 0), 0, 0}));
    // A second XButton2 press with no forward history left keeps the position.
    sendMouse(m_view, QEvent::MouseButtonPress, QPoint(10, 10), Qt::XButton2);
    QCOMPARE(m_model->position(), (Position {QPointF(0.25, 0), 0, 0}));
}

void ImageViewTest::doubleClickShowsJulia()
{
    const FractalType julia = m_model->renderer()->juliaTypeAt(QPointF(40, 30));
    sendMouse(m_view, QEvent::MouseButtonDblClick, QPoint(40, 30), Qt::LeftButton);
    QCOMPARE(m_model->fractalType(), julia);
    QCOMPARE(julia.kind, int(FractalType::Julia));
    // The constant is the plane point under the cursor: (40 - 101, 30 - 76) = (-61, -46) pixels
    // times about 0.01854 gives roughly (-1.831, -0.853).
    QCOMPARE(julia.juliaConstant, Start.center + unit() * (QPointF(40, 30) - QPointF(101, 76)));
    // The Julia set opens at centre 0 and the start zoom, with no turn, as one history entry.
    QCOMPARE(m_model->position(), (Position {QPointF(0, 0), -0.45, 0}));
    QCOMPARE(m_model->backHistory().size(), 1);
    render();

    // A Julia document has no Julia sets of its own.
    sendMouse(m_view, QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton);
    // The double click at (10, 10) left the Julia type as it was.
    QCOMPARE(m_model->fractalType(), julia);
}

void ImageViewTest::hoverShowsPreview()
{
    FractalRenderer previewRenderer;
    WatchedView preview(m_host.get(), &previewRenderer);
    preview.setGeometry(0, 0, 60, 45);
    previewRenderer.setView(&preview);
    // The preview has a 60×45 view, its own calculation settings and colouring, and priority -1.
    previewRenderer.setPriority(-1);
    previewRenderer.setCalculationSettings(defaultCalculationSettings());
    previewRenderer.setColoring(m_model->gradient(), m_model->backgroundColor(), m_model->colorSettings());
    preview.show();
    m_model->setPreviewRenderer(&previewRenderer);

    // A move with no button held hovers and starts the preview renderer on the Julia type under
    // the cursor.
    sendMouse(m_view, QEvent::MouseMove, QPoint(70, 60), Qt::NoButton);
    QVERIFY(m_model->isHovering());
    QCOMPARE(m_model->hoveringType(), m_model->renderer()->juliaTypeAt(QPointF(70, 60)));
    QVERIFY(previewRenderer.isEnabled());
    QCOMPARE(previewRenderer.fractalType(), m_model->hoveringType());
    QTRY_VERIFY_WITH_TIMEOUT(preview.complete, workerWaitSeconds * 1000);
    QCOMPARE(preview.image().size(), QSize(60, 45));

    // Leaving the view ends hovering, disables the preview renderer and clears its image.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_view, &leave);
    QVERIFY(!m_model->isHovering());
    QVERIFY(!previewRenderer.isEnabled());
    QVERIFY(preview.image().isNull());
    // The model drops the preview renderer before the local renderer and view go out of scope.
    m_model->setPreviewRenderer(nullptr);
}

void ImageViewTest::resizeHandsOverSizePlusTwo()
{
    QCOMPARE(m_model->renderer()->viewSize(), QSize(Width + 2, Height + 2));
    // Clears the flag from init's image so that the wait below needs an image of the new size.
    m_view->complete = false;
    // One pixel more each way asks the renderer for 203×153, and the finished image is 201×151.
    m_view->resize(Width + 1, Height + 1);
    QCOMPARE(m_model->renderer()->viewSize(), QSize(Width + 3, Height + 3));
    QTRY_VERIFY_WITH_TIMEOUT(m_view->complete, workerWaitSeconds * 1000);
    QCOMPARE(m_view->image().size(), QSize(Width + 1, Height + 1));
}

QImage ImageViewTest::referenceColouring()
{
    // Rebuilds the colouring by hand from the model's gradient, colour settings, phase and
    // background.
    QVector<QRgb> table(colorTableSize);
    m_model->gradient().fillColorTable(table.data(), table.size());
    ColorSettings settings = m_model->colorSettings();
    // phase1 shifts the offset, wrapping once past 1; for example 0.8 + 0.5 = 1.3 becomes 0.3.
    settings.offset += m_model->animationPhases().phase1;
    if (settings.offset > 1)
        settings.offset -= 1;
    const ColorMap map(table.constData(), table.size(), m_model->backgroundColor().rgb(), settings);
    const IterationBuffer& buffer = m_model->renderer()->takeResult();
    // The image is the buffer minus its two extra pixels each way, filled with magenta so that any
    // pixel colorizeBuffer leaves out shows up.
    QImage image(buffer.size() - QSize(2, 2), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    colorizeBuffer(image, buffer, image.rect(), map, m_model->renderSettings().antialiasing);
    return image;
}

void ImageViewTest::imageEqualsReferenceColouring_data()
{
    QTest::addColumn<int>("antialiasing");
    QTest::addColumn<ColorSettings>("colors");
    QTest::addColumn<double>("phase");
    QTest::newRow("defaults") << 2 << defaultColorSettings() << 0.0;
    QTest::newRow("no filter, mirrored") << 0 << ColorSettings {true, false, 0.05, 0.2} << 0.0;
    QTest::newRow("high filter, reversed") << 3 << ColorSettings {false, true, 0.1, 0.9} << 0.0;
    // An offset of 0.8 plus a phase of 0.5 passes 1, which exercises the wrap in
    // referenceColouring.
    QTest::newRow("phase past the end") << 1 << ColorSettings {false, false, 0.076, 0.8} << 0.5;
}

void ImageViewTest::imageEqualsReferenceColouring()
{
    QFETCH(int, antialiasing);
    QFETCH(ColorSettings, colors);
    QFETCH(double, phase);
    RenderSettings render = defaultRenderSettings();
    render.antialiasing = antialiasing;
    m_model->setRenderSettings(render);
    m_model->setColorSettings(colors);
    m_model->setBackgroundColor(QColor(10, 20, 30));
    if (phase > 0) {
        qint64 now = 0;
        // A fake clock: one animate step after 1000 ms advances phase1 by exactly `phase`.
        m_model->setAnimationClock([&now] { return now; });
        m_model->setAnimationSettings({true, false, phase, 0});
        now += 1000;
        QMetaObject::invokeMethod(m_model.get(), "animate");
        // Animation is then stopped with the same flags, so phase1 stays at `phase` for the
        // comparison.
        m_model->setAnimationSettings({true, false, 0, 0});
        QCOMPARE(m_model->animationPhases().phase1, phase);
    }
    const QImage image = m_view->image();
    QCOMPARE(image, referenceColouring());
    // The centre pixel must be coloured, not left at referenceColouring's magenta fill.
    QVERIFY(image.pixel(Width / 2, Height / 2) != QColor(Qt::magenta).rgb());
    // The window palette takes the background colour.
    QCOMPARE(m_view->palette().color(QPalette::Window), QColor(10, 20, 30));
}

void ImageViewTest::recolourIgnoresPhase2Alone()
{
    const QImage before = m_view->image();
    // A change of phase2 alone must leave the image untouched, while a change of phase1 recolours
    // it.
    m_view->setAnimationPhases(AnimationPhases {0.0, 0.7});
    QCOMPARE(m_view->image(), before);
    m_view->setAnimationPhases(AnimationPhases {0.25, 0.7});
    QVERIFY(m_view->image() != before);
}

// A new position keeps the size, so the next image is computed in the buffer the
// view borrowed for the last one. Colour edits and animation ticks recolour the
// view from that buffer while the workers rewrite it: the view may only colour
// rows that the image being computed has finished (the thread sanitizer sees
// any other read), and the picture it ends with is the last image's.
void ImageViewTest::recolouringWhileTheSameSizeRestarts()
{
    ColorSettings colors = defaultColorSettings();
    // 24 rounds of new positions with the same size, each followed by six colour and phase
    // changes; the offset cycles through tenths, e.g. round 3, tick 4 gives 22 % 10 / 10 = 0.2.
    for (int round = 0; round < 24; ++round) {
        const Position next {QPointF(-0.7 + 0.01 * round, 0.02 * (round % 5)), -0.45 + 0.1 * (round % 3),
                             double(15 * (round % 4))};
        m_model->setPosition(next);
        // Every other image gets as far as rows the view has coloured, so that
        // the next restart rewrites cells the view has read.
        if (round % 2 == 0)
            QTRY_VERIFY_WITH_TIMEOUT(m_view->rowsArrived, workerWaitSeconds * 1000);
        for (int tick = 0; tick < 6; ++tick) {
            colors.offset = (round * 6 + tick) % 10 / 10.0;
            m_model->setColorSettings(colors);
            m_view->setAnimationPhases(AnimationPhases {tick / 12.0, 0.0});
            // Lets queued work, such as hand-overs and repaints, run between the changes.
            QCoreApplication::processEvents();
        }
    }
    // Resets the view's phase to 0 so that the final image can match the reference colouring.
    m_view->setAnimationPhases(AnimationPhases {0.0, 0.0});
    render();
    QCOMPARE(m_view->image(), referenceColouring());
}

void ImageViewTest::teardownInAnyOrder()
{
    FractalRenderer* renderer = m_model->renderer();
    auto preview = std::make_unique<FractalRenderer>();
    m_model->setPreviewRenderer(preview.get());
    // Destroys the preview renderer while the model still holds it; the model must already have
    // let go, as the check below shows.
    preview.reset();
    m_model->setHovering(m_model->renderer()->juliaTypeAt(QPointF(1, 1)), Position {});
    m_model->clearHovering();
    QVERIFY(!m_model->previewRenderer());

    // The view goes first: the renderer forgets it.
    delete m_view;
    // Cleared so that no pointer to the deleted view is left behind.
    m_view = nullptr;
    QVERIFY(!renderer->view());
    // Changes to the model after the view is gone must not reach the deleted view.
    m_model->setGradient(Gradient());
    m_model->setPosition(Position {QPointF(0.1, 0), 0, 0});

    // The model (and its renderer) goes first: the view no longer reaches it.
    auto other = std::make_unique<FractalModel>();
    // Created after the model; destroying the model next leaves this view's renderer pointer
    // pointing at a renderer that no longer exists.
    WatchedView orphan(m_host.get(), other->renderer());
    other->renderer()->setView(&orphan);
    orphan.setInteractive(true);
    other.reset();
    // Resizing, a key, a move and a gradient change must all be harmless once the model and its
    // renderer are gone.
    orphan.resize(40, 30);
    QTest::keyClick(&orphan, Qt::Key_Plus);
    sendMouse(&orphan, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
    orphan.setGradient(defaultGradient());
}

// The moc output must be included here because the Q_OBJECT test class lives in this source file.
SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, ImageViewTest)
#include "tst_imageview.moc"
