/*
 * Drives FramelessWindowHelper and FramelessEdgeTest with synthetic mouse and hover events sent
 * straight to a top-level widget, then checks the geometry, cursor and window flags that result.
 * Each window test builds a fresh 300 by 200 window at (100, 100) with a 120 by 80 minimum,
 * registers it with activateOn, sets options, shows it and then applies the start geometry again
 * before sending events. Registration tests pair activateOn with removeFrom and compare the flags
 * the helper saved with the flags it puts back. Border width is shared between helper instances,
 * so the test that changes it sets it to 5 at the end.
 */
#include "framelessedgetest.h"
#include "framelesswindow.h"
#include "framelesswindowhelper.h"

#include "testapplication.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRubberBand>
#include <QtTest>

#include <memory>

using vrn::FramelessWindowHelper;

namespace {

// Every global point in the tables below is measured against this rectangle; a dragged right or
// bottom edge lands on the pointer, so an edge moved to x gives a width of x - 100 + 1.
const QRect startGeometry(100, 100, 300, 200);  // right 399, bottom 299

// Sends one press or release straight to the widget, bypassing the event loop, so its effect can
// be checked as soon as the call returns. The local position is mapped from the global one at send
// time, so it is still right after earlier events have moved the widget.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button,
                      type == QEvent::MouseMove ? buttons : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Presses at from, sends one move per path point and releases at the last point, or at from when
// the path is empty. Moves carry Qt::NoButton as their own button and the held button in the
// buttons mask, as real move events do.
void drag(QWidget* widget, const QPoint& from, const QList<QPoint>& path, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, button);
    for (const QPoint& point : path) {
        QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(point), point, Qt::NoButton,
                         Qt::MouseButtons(button), Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
    sendMouse(widget, QEvent::MouseButtonRelease, path.isEmpty() ? from : path.last(), button);
}

// Sends a HoverMove whose new and old positions are equal; the cursor tests expect the helper to
// pick the cursor from this event alone, which is why registration must turn on WA_Hover.
void hover(QWidget* widget, const QPoint& global)
{
    const QPoint local = widget->mapFromGlobal(global);
    QHoverEvent event(QEvent::HoverMove, local, local);
    QCoreApplication::sendEvent(widget, &event);
}

// The 120 by 80 minimum is what the minimum-size drag rows run into; the caller owns the window,
// and it is destroyed when the returned pointer goes out of scope.
std::unique_ptr<QWidget> makeWindow()
{
    auto widget = std::make_unique<QWidget>(nullptr, Qt::Window);
    widget->setMinimumSize(120, 80);
    widget->setGeometry(startGeometry);
    return widget;
}

} // namespace

// QtTest runs each slot that has a _data twin once per row added there, calling the _data slot
// first.
class TestFramelessWindowHelper : public QObject
{
    Q_OBJECT
private slots:
    void edgeBands_data();
    void edgeBands();
    void drags_data();
    void drags();
    void rubberBandOnResizeAppliesAtRelease();
    void cursorFollowsTheEdges_data();
    void cursorFollowsTheEdges();
    void noResizeCursorWhenMaximized();
    void registrationMakesFramelessAndRestores();
    void registrationKeepsVisibility_data();
    void registrationKeepsVisibility();
    void secondActivationKeepsFirstFlags();
    void savedFlagsApplyOnlyAtRemoval();
    void negativeBorderWidthIgnored();
    void destroyedWidgetIsForgotten();
    void helperOwnedByItsWidget();
};

void TestFramelessWindowHelper::edgeBands_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("edges");  // l r t b, corners implied

    // Rectangle (100, 100) to (399, 299), border width 5: each band is 6
    // pixels deep and the right and bottom bands reach one pixel outside.
    QTest::newRow("left band inner limit") << QPoint(105, 200) << "l";
    QTest::newRow("just inside the left band") << QPoint(106, 200) << "";
    QTest::newRow("right band inner limit") << QPoint(395, 200) << "r";
    QTest::newRow("just inside the right band") << QPoint(394, 200) << "";
    QTest::newRow("one beyond the right edge") << QPoint(400, 200) << "r";
    QTest::newRow("two beyond the right edge") << QPoint(401, 200) << "";
    QTest::newRow("top band") << QPoint(200, 105) << "t";
    QTest::newRow("one beyond the bottom edge") << QPoint(200, 300) << "b";
    QTest::newRow("top-left corner") << QPoint(100, 100) << "lt";
    QTest::newRow("bottom-right corner") << QPoint(400, 300) << "rb";
    // Corners have no band of their own: 397 lies in the right band and 102 in the top band, so
    // both side flags and topRight are set.
    QTest::newRow("top-right corner") << QPoint(397, 102) << "rt";
    QTest::newRow("bottom-left corner") << QPoint(103, 296) << "lb";
    QTest::newRow("middle") << QPoint(250, 200) << "";
    // Unlike the right and bottom bands, the left one does not reach outside: 99 is one column out
    // and matches no edge.
    QTest::newRow("left of the widget") << QPoint(99, 200) << "";
}

void TestFramelessWindowHelper::edgeBands()
{
    QFETCH(QPoint, point);
    QFETCH(QString, edges);
    vrn::FramelessEdgeTest test;
    // update classifies the point against the rectangle with border width 5; the corner flags must
    // equal the pair of side flags, and onEdges must be true exactly when some side matched.
    test.update(point, startGeometry, 5);
    const bool l = edges.contains('l'), r = edges.contains('r'), t = edges.contains('t'), b = edges.contains('b');
    QCOMPARE(test.left, l);
    QCOMPARE(test.right, r);
    QCOMPARE(test.top, t);
    QCOMPARE(test.bottom, b);
    QCOMPARE(test.topLeft, t && l);
    QCOMPARE(test.topRight, t && r);
    QCOMPARE(test.bottomLeft, b && l);
    QCOMPARE(test.bottomRight, b && r);
    QCOMPARE(test.onEdges, !edges.isEmpty());
    // reset must clear every flag, checked here on a side, a corner and onEdges.
    test.reset();
    QVERIFY(!test.onEdges && !test.left && !test.bottomRight);
}

void TestFramelessWindowHelper::drags_data()
{
    QTest::addColumn<bool>("movable");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<QRect>("expected");

    const int left = Qt::LeftButton;
    // The right edge goes from 399 to the pointer at 449 while the left stays at 100, so the width
    // becomes 449 - 100 + 1 = 350.
    QTest::newRow("right edge") << true << true << left << QPoint(399, 200) << QList<QPoint>{{449, 200}}
                                << QRect(100, 100, 350, 200);
    QTest::newRow("left edge") << true << true << left << QPoint(100, 200) << QList<QPoint>{{50, 200}}
                               << QRect(50, 100, 350, 200);
    // The same rule for the bottom: 299 to 350 gives a height of 350 - 100 + 1 = 251.
    QTest::newRow("bottom edge") << true << true << left << QPoint(200, 299) << QList<QPoint>{{200, 350}}
                                 << QRect(100, 100, 300, 251);
    QTest::newRow("top-left corner moves both sides")
        << true << true << left << QPoint(102, 102) << QList<QPoint>{{80, 90}}
        << QRect(QPoint(80, 90), QPoint(399, 299));
    QTest::newRow("top-right corner") << true << true << left << QPoint(397, 103) << QList<QPoint>{{450, 60}}
                                      << QRect(QPoint(100, 60), QPoint(450, 299));
    QTest::newRow("bottom-left corner") << true << true << left << QPoint(101, 298) << QList<QPoint>{{90, 310}}
                                        << QRect(QPoint(90, 100), QPoint(399, 310));
    QTest::newRow("bottom-right corner") << true << true << left << QPoint(399, 299) << QList<QPoint>{{420, 330}}
                                         << QRect(QPoint(100, 100), QPoint(420, 330));
    // Steps that would break the minimum width are dropped, not clamped: at 200 the width is 399 -
    // 200 + 1 = 200, at 300 it would be 100 and at 350 it would be 50, both below 120, so the left
    // edge stays at 200 rather than stopping at 280.
    QTest::newRow("left edge stops at the minimum width")
        << true << true << left << QPoint(100, 200) << QList<QPoint>{{200, 200}, {300, 200}, {350, 200}}
        << QRect(QPoint(200, 100), QPoint(399, 299));
    // At 200 the height is 200 - 100 + 1 = 101; at 150 it would be 51, below 80, so the bottom
    // stays at 200.
    QTest::newRow("bottom edge stops at the minimum height")
        << true << true << left << QPoint(200, 299) << QList<QPoint>{{200, 200}, {200, 150}}
        << QRect(QPoint(100, 100), QPoint(399, 200));
    // Moving the left edge past the right one would invert the rectangle; the whole step is
    // expected to be rejected, leaving the start geometry.
    QTest::newRow("left edge beyond the right edge is ignored")
        << true << true << left << QPoint(100, 200) << QList<QPoint>{{420, 200}} << startGeometry;
    QTest::newRow("top edge beyond the bottom edge is ignored")
        << true << true << left << QPoint(200, 100) << QList<QPoint>{{200, 320}} << startGeometry;
    // A press outside the bands moves the window by the pointer offset: (260, 230) minus (250,
    // 200) is (10, 30), so the top-left goes from (100, 100) to (110, 130).
    QTest::newRow("drag inside moves") << true << true << left << QPoint(250, 200) << QList<QPoint>{{260, 230}}
                                       << QRect(110, 130, 300, 200);
    QTest::newRow("drag inside without moving") << false << true << left << QPoint(250, 200)
                                                << QList<QPoint>{{260, 230}} << startGeometry;
    // With resizing off, the left band acts like the inside and the window moves by (-10, 10)
    // instead.
    QTest::newRow("edge drag moves when not resizable")
        << true << false << left << QPoint(100, 200) << QList<QPoint>{{90, 210}} << QRect(90, 110, 300, 200);
    // Only the left button starts a drag; the right one on the right edge leaves the geometry
    // alone.
    QTest::newRow("right button neither moves nor resizes")
        << true << true << int(Qt::RightButton) << QPoint(399, 200) << QList<QPoint>{{449, 200}} << startGeometry;
}

void TestFramelessWindowHelper::drags()
{
    QFETCH(bool, movable);
    QFETCH(bool, resizable);
    QFETCH(int, button);
    QFETCH(QPoint, press);
    QFETCH(QList<QPoint>, path);
    QFETCH(QRect, expected);

    auto widget = makeWindow();
    FramelessWindowHelper helper;
    helper.activateOn(widget.get());
    helper.setBorderWidth(5);
    helper.setWidgetMovable(movable);
    helper.setWidgetResizable(resizable);
    widget->show();
    // The geometry is set again after show because showing may place the window elsewhere;
    // comparing it first means any later mismatch comes from the drag.
    widget->setGeometry(startGeometry);
    QCOMPARE(widget->frameGeometry(), startGeometry);

    drag(widget.get(), press, path, Qt::MouseButton(button));
    QCOMPARE(widget->frameGeometry(), expected);
}

void TestFramelessWindowHelper::rubberBandOnResizeAppliesAtRelease()
{
    auto widget = makeWindow();
    FramelessWindowHelper helper;
    helper.activateOn(widget.get());
    // With the rubber band on, moves show only an outline and leave the geometry untouched until
    // the release applies it.
    helper.useRubberBandOnResize(true);
    widget->show();
    widget->setGeometry(startGeometry);

    sendMouse(widget.get(), QEvent::MouseButtonPress, QPoint(399, 200), Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(QPoint(449, 200)), QPoint(449, 200), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget.get(), &move);
    QCOMPARE(widget->frameGeometry(), startGeometry);
    sendMouse(widget.get(), QEvent::MouseButtonRelease, QPoint(449, 200), Qt::LeftButton);
    // The release at 449 gives the same result a direct drag would: width 449 - 100 + 1 = 350.
    QCOMPARE(widget->frameGeometry(), QRect(100, 100, 350, 200));
}

void TestFramelessWindowHelper::cursorFollowsTheEdges_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("shape");

    // This test sets no border width, so it runs with whatever width helpers share at that point;
    // every point here lies within three pixels of an edge. Top-left and bottom-right share the
    // falling diagonal cursor, and the other two corners share the rising one.
    QTest::newRow("top-left") << QPoint(101, 101) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << QPoint(398, 298) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << QPoint(398, 101) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << QPoint(101, 298) << int(Qt::SizeBDiagCursor);
    QTest::newRow("left") << QPoint(102, 200) << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(397, 200) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(200, 103) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(200, 297) << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << QPoint(250, 200) << int(Qt::ArrowCursor);
}

void TestFramelessWindowHelper::cursorFollowsTheEdges()
{
    QFETCH(QPoint, point);
    QFETCH(int, shape);
    auto widget = makeWindow();
    FramelessWindowHelper helper;
    helper.activateOn(widget.get());
    widget->show();
    widget->setGeometry(startGeometry);

    hover(widget.get(), QPoint(102, 200));  // a resize cursor first, so "inside" must remove it
    hover(widget.get(), point);
    QCOMPARE(int(widget->cursor().shape()), shape);
}

void TestFramelessWindowHelper::noResizeCursorWhenMaximized()
{
    vrn::FramelessWindow window;
    window.show();
    window.showMaximizedWindow();
    const QRect rect = window.frameGeometry();
    // Two pixels below the top edge lies inside the top band, yet a maximized window must keep the
    // arrow.
    hover(&window, rect.topLeft() + QPoint(200, 2));
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);

    // Only the cursor is suppressed: a drag from the edge still resizes.
    const QPoint edge(rect.right(), rect.center().y());
    // Pressing on the right edge and moving 40 to the left shrinks the width by exactly 40, the
    // same rule as in the drag table.
    drag(&window, edge, {edge - QPoint(40, 0)});
    QCOMPARE(window.frameGeometry().width(), rect.width() - 40);
}

void TestFramelessWindowHelper::registrationMakesFramelessAndRestores()
{
    auto widget = makeWindow();
    // The stays-on-top hint marks the window's own flags so they can be told apart from the
    // frameless set the helper installs.
    widget->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    const Qt::WindowFlags own = widget->windowFlags();
    FramelessWindowHelper helper;
    helper.activateOn(widget.get());

    // The helper replaces the flags outright, so the stays-on-top hint is gone while the widget is
    // registered.
    QCOMPARE(widget->windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    QVERIFY(widget->hasMouseTracking());
    QVERIFY(widget->testAttribute(Qt::WA_Hover));
    // The helper answers with the flags it saved at registration, not with the widget's current
    // ones.
    QCOMPARE(helper.windowFlags(widget.get()), own);

    // Removal puts back the saved flags and turns tracking and hover off again.
    helper.removeFrom(widget.get());
    QCOMPARE(widget->windowFlags(), own);
    QVERIFY(!widget->hasMouseTracking());
    QVERIFY(!widget->testAttribute(Qt::WA_Hover));

    // Not served any more: events pass untouched.
    widget->show();
    widget->setGeometry(startGeometry);
    // A drag from the middle would move a served window by (10, 30); after removal it must move
    // nothing.
    drag(widget.get(), QPoint(250, 200), {{260, 230}});
    QCOMPARE(widget->geometry(), startGeometry);
}

void TestFramelessWindowHelper::registrationKeepsVisibility_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void TestFramelessWindowHelper::registrationKeepsVisibility()
{
    QFETCH(bool, visible);
    auto widget = makeWindow();
    widget->setVisible(visible);
    FramelessWindowHelper helper;
    // Qt hides a widget whose window flags change, so these checks need the helper to show a
    // visible widget again, and to leave a hidden one hidden, on both registration and removal.
    helper.activateOn(widget.get());
    QCOMPARE(widget->isVisible(), visible);
    helper.removeFrom(widget.get());
    QCOMPARE(widget->isVisible(), visible);
}

void TestFramelessWindowHelper::secondActivationKeepsFirstFlags()
{
    auto widget = makeWindow();
    widget->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    const Qt::WindowFlags own = widget->windowFlags();
    FramelessWindowHelper helper;
    helper.activateOn(widget.get());
    // A repeated activateOn must not save the frameless flags over the widget's own ones.
    helper.activateOn(widget.get());
    QCOMPARE(helper.windowFlags(widget.get()), own);
}

void TestFramelessWindowHelper::savedFlagsApplyOnlyAtRemoval()
{
    auto widget = makeWindow();
    FramelessWindowHelper helper;
    helper.activateOn(widget.get());
    const Qt::WindowFlags frameless = widget->windowFlags();
    const Qt::WindowFlags wanted = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    // For a registered widget this only replaces the saved value; the widget keeps its frameless
    // flags until removeFrom applies the saved ones.
    helper.setWindowFlags(widget.get(), wanted);
    QCOMPARE(widget->windowFlags(), frameless);
    QCOMPARE(helper.windowFlags(widget.get()), wanted);
    helper.removeFrom(widget.get());
    QCOMPARE(widget->windowFlags(), wanted);

    // Unregistered widgets answer with their own flags and are not changed.
    helper.setWindowFlags(widget.get(), Qt::Window);
    QCOMPARE(helper.windowFlags(widget.get()), wanted);
}

void TestFramelessWindowHelper::negativeBorderWidthIgnored()
{
    FramelessWindowHelper helper;
    FramelessWindowHelper other;
    helper.setBorderWidth(7);
    // A second helper sees the width set through the first, so the value is shared.
    QCOMPARE(other.borderWidth(), 7);
    helper.setBorderWidth(-1);
    // A negative width is dropped and the earlier 7 stays.
    QCOMPARE(helper.borderWidth(), 7);
    // Puts the shared width back to 5, the width the drag tests use, for tests that run later and
    // set none.
    helper.setBorderWidth(5);
}

void TestFramelessWindowHelper::destroyedWidgetIsForgotten()
{
    FramelessWindowHelper helper;
    auto widget = makeWindow();
    auto survivor = makeWindow();
    survivor->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    const Qt::WindowFlags own = survivor->windowFlags();
    helper.activateOn(widget.get());
    helper.activateOn(survivor.get());
    widget->show();
    // The widget is destroyed while it is registered and shown; the helper must drop its entry so
    // that later calls affect only the survivor.
    widget.reset();

    // The helper keeps serving the others and restores only them.
    QCOMPARE(helper.windowFlags(survivor.get()), own);
    helper.removeFrom(survivor.get());
    QCOMPARE(survivor->windowFlags(), own);
}

void TestFramelessWindowHelper::helperOwnedByItsWidget()
{
    auto* widget = new QWidget(nullptr, Qt::Window);
    // The helper's parent is the widget it serves, so deleting the widget deletes the helper and
    // the QPointer becomes null.
    QPointer<FramelessWindowHelper> helper = new FramelessWindowHelper(widget);
    helper->activateOn(widget);
    widget->show();
    delete widget;
    QVERIFY(helper.isNull());
}

SPIRELLE_TEST_MAIN(TestFramelessWindowHelper)
#include "tst_framelesswindowhelper.moc"
