/*
 * Tests the menu bar of a frameless main window. It covers the corner widgets, dragging the window
 * by an empty part of the bar, presses that must not drag, maximising by dragging above the
 * screen, restoring a maximised window under the cursor, double clicks and the minimise, maximise
 * and close buttons. Each test builds a Fixture, which puts a main window with the bar into a
 * shown FramelessWindow and connects the bar's signals to the host. Mouse input is synthesised and
 * sent straight to the bar with sendEvent, so no real cursor is moved and each event is handled
 * before the call returns.
 */
#include "menubar.h"
#include "windowcontrols.h"

#include "framelesswindow.h"

#include "testapplication.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

namespace {

// A main window with the bar inside a frameless host, wired as the program
// wires it.
struct Fixture
{
    // Declared first, so the host is constructed before the window and destroyed after it; the
    // window and bar start as raw pointers.
    vrn::FramelessWindow host;
    QMainWindow* window = new QMainWindow;
    MenuBar* bar = new MenuBar;

    Fixture()
    {
        // One menu gives the bar a single title, leaving the rest of its width free to drag by.
        bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Quit"));
        window->setMenuBar(bar);
        window->setCentralWidget(new QWidget);
        host.setContentWidget(window);
        // String-based connections are resolved only at run time, so a misspelt signal or slot
        // fails with a warning, not a compile error.
        QObject::connect(bar, SIGNAL(toggleFullScreen(bool)), &host, SLOT(setFullScreen(bool)));
        QObject::connect(bar, SIGNAL(switchToWindow()), &host, SLOT(reloadGeometry()));
        // A fixed geometry gives known starting positions; the host's y of 100 sets how far
        // dragAboveTheScreenMaximises moves the cursor.
        host.setGeometry(100, 100, 500, 300);
        host.show();
        QTest::qWaitForWindowExposed(&host);
    }

    // Detaches the main window from the host before deleting it; setMenuBar made the window the
    // bar's owner, so the bar goes with it.
    ~Fixture() { host.setContentWidget(nullptr); delete window; }

    void send(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The local point is in bar coordinates and the global one is mapped from it, so both
        // positions describe the same spot.
        QMouseEvent event(type, local, bar->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
    void press(QPoint local) { send(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton); }
    void release(QPoint local) { send(QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton); }
    void doubleClick(QPoint local) { send(QEvent::MouseButtonDblClick, local, Qt::LeftButton, Qt::LeftButton); }
    // Moves the cursor by an offset from where the press was.
    void moveTo(QPoint global)
    {
        // The moved button is NoButton while the held buttons are LeftButton, which is how a move
        // with the left button down is reported; the local point is derived from the global one.
        QMouseEvent event(QEvent::MouseMove, bar->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
    // The centre of the bar, used as a place where a press starts a drag.
    QPoint emptyPlace() const { return QPoint(bar->width() / 2, bar->height() / 2); }
    // Looks a window control up by object name; it is null if no such child exists, and callers
    // use it without checking.
    QToolButton* button(const char* name) const { return bar->findChild<QToolButton*>(QLatin1String(name)); }
};

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void corners();
    void dragMovesTheWindow();
    void pressesThatDoNotDrag_data();
    void pressesThatDoNotDrag();
    void dragAboveTheScreenMaximises();
    void dragOnMaximisedWindowRestoresAtTheGrabPoint();
    void doubleClickSwitches();
    void maximizeButtonAsksForTheOtherState();
    void maximizeButtonFollowsTheWindow();
    void closeAndMinimiseButtons();
};

void TestMenuBar::init()
{
    // Runs before every test so that a window geometry stored by one test cannot affect the next.
    static_cast<TestApplication*>(qApp)->clearSettings();
}

void TestMenuBar::corners()
{
    Fixture f;
    auto* controls = qobject_cast<WindowControls*>(f.bar->cornerWidget(Qt::TopRightCorner));
    QVERIFY(controls);
    QCOMPARE(controls->objectName(), QStringLiteral("WindowControls"));
    auto* label = qobject_cast<QLabel*>(f.bar->cornerWidget(Qt::TopLeftCorner));
    QVERIFY(label);
    // The corner label has a fixed 32 by 24 size; a 48 by 48 icon is then shown scaled down to 24
    // by 24.
    QCOMPARE(label->size(), QSize(32, 24));
    QPixmap picture(48, 48);
    picture.fill(Qt::red);
    f.bar->setCornerIcon(QIcon(picture));
    QCOMPARE(label->pixmap()->size(), QSize(24, 24));
}

void TestMenuBar::dragMovesTheWindow()
{
    Fixture f;
    const QPoint start = f.host.pos();
    const QPoint grab = f.emptyPlace();
    const QPoint grabGlobal = f.bar->mapToGlobal(grab);
    f.press(grab);
    // A move of 30 by 40 from the grab point moves the host by exactly the same offset.
    f.moveTo(grabGlobal + QPoint(30, 40));
    QCOMPARE(f.host.pos(), start + QPoint(30, 40));
    f.release(f.bar->mapFromGlobal(grabGlobal + QPoint(30, 40)));
    // After the release, further moves must leave the window where the drag put it.
    f.moveTo(grabGlobal + QPoint(90, 90));
    QCOMPARE(f.host.pos(), start + QPoint(30, 40));
}

void TestMenuBar::pressesThatDoNotDrag_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("on a menu title") << "title";
    QTest::newRow("in the top four pixels") << "top";
}

void TestMenuBar::pressesThatDoNotDrag()
{
    QFETCH(QString, where);
    Fixture f;
    const QPoint start = f.host.pos();
    // Either the centre of the first menu title, or a point at y = 3, which lies inside the top
    // four pixel rows 0 to 3.
    const QPoint place = where == QLatin1String("title")
                             ? f.bar->actionGeometry(f.bar->actions().first()).center()
                             : QPoint(f.bar->width() / 2, 3);
    const QPoint global = f.bar->mapToGlobal(place);
    f.press(place);
    // A press on a title opens its menu as a popup; the popup is closed before the move is sent.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    f.moveTo(global + QPoint(25, 25));
    QCOMPARE(f.host.pos(), start);
}

void TestMenuBar::dragAboveTheScreenMaximises()
{
    Fixture f;
    QSignalSpy spy(f.bar, &MenuBar::toggleFullScreen);
    const QPoint grab = f.emptyPlace();
    const QPoint grabGlobal = f.bar->mapToGlobal(grab);
    f.press(grab);
    // The cursor rises by the host's y plus 20; with the host at y = 100 that is 120 pixels, which
    // would put the window's top 20 pixels above y = 0.
    f.moveTo(grabGlobal - QPoint(0, f.host.y() + 20));
    QCOMPARE(spy.count(), 1);
    // The signal's argument true asks for the maximised state.
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    // The drag has ended: further moves leave the window alone.
    const QPoint after = f.host.pos();
    f.moveTo(grabGlobal + QPoint(40, 40));
    QCOMPARE(f.host.pos(), after);
}

// A window 800 wide restoring to 400: a grab at x = 600 continues at 300.
void TestMenuBar::dragOnMaximisedWindowRestoresAtTheGrabPoint()
{
    Fixture f;
    f.host.showMaximizedWindow();
    QVERIFY(f.host.isMaximizedWindow());
    const int maximizedWidth = f.host.width();
    // The grab at x = 600 must lie inside the maximised bar.
    QVERIFY(maximizedWidth > 600);
    // The stored geometry is what restoring reads; its width is half the maximised width, so the
    // restored width is known in advance.
    static_cast<TestApplication*>(qApp)->settings()->setValue(QStringLiteral("Window/Geometry"),
                                                              QRect(50, 60, maximizedWidth / 2, 300));

    const QPoint grab(600, f.bar->height() / 2);
    // No menu title may lie under the grab point, or the press would open a menu instead of
    // starting a drag.
    QVERIFY(!f.bar->actionAt(grab));
    const QPoint grabGlobal = f.bar->mapToGlobal(grab);
    // The press alone must restore the window, before any move is sent.
    f.press(grab);
    QVERIFY(!f.host.isMaximizedWindow());
    QCOMPARE(f.host.width(), maximizedWidth / 2);
    const QPoint barInHost = f.bar->mapTo(&f.host, QPoint(0, 0));
    // The grab keeps its fraction of the width: half of 600 is 300, so the bar's left edge must
    // sit 300 pixels left of the cursor.
    QCOMPARE(f.host.x() + barInHost.x(), grabGlobal.x() - 300);
}

void TestMenuBar::doubleClickSwitches()
{
    Fixture f;
    QSignalSpy spy(f.bar, &MenuBar::toggleFullScreen);
    f.doubleClick(f.emptyPlace());
    // The first double click happens on a normal window and must ask for true; after maximising,
    // the second must ask for false.
    f.host.showMaximized();
    f.doubleClick(f.emptyPlace());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

void TestMenuBar::maximizeButtonAsksForTheOtherState()
{
    Fixture f;
    QSignalSpy spy(f.bar, &MenuBar::toggleFullScreen);
    f.button("maximizeWindow")->click();
    // Each click asks for the state opposite to the window's current one, so the clicks before and
    // after maximising give true and then false.
    f.host.showMaximizedWindow();
    f.button("maximizeWindow")->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

// Maximised by other means than the button, the button still shows the
// restore picture.
void TestMenuBar::maximizeButtonFollowsTheWindow()
{
    Fixture f;
    QToolButton* maximize = f.button("maximizeWindow");
    QVERIFY(!maximize->isChecked());
    f.host.showMaximizedWindow();
    // QTRY_VERIFY keeps processing events until its timeout, because the button's checked state
    // may follow the window state only once those events are delivered.
    QTRY_VERIFY(maximize->isChecked());
    f.host.showNormalWindow();
    f.host.resize(420, 280);
    QTRY_VERIFY(!maximize->isChecked());
}

void TestMenuBar::closeAndMinimiseButtons()
{
    Fixture f;
    f.button("iconizeWindow")->click();
    // windowState is a set of flags, so only the minimised bit is tested.
    QVERIFY(f.host.windowState() & Qt::WindowMinimized);
    f.host.showNormal();
    f.button("closeWindow")->click();
    // The close button must leave the host hidden.
    QVERIFY(!f.host.isVisible());
}

SPIRELLE_TEST_MAIN(TestMenuBar)
#include "tst_framelessmenubar.moc"
