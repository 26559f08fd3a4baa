/*
 * Checks FramelessWindow, a frameless host that wraps one content widget in an inner frame and
 * keeps its normal geometry in the settings under "Window/Geometry". Move and resize events are
 * sent directly, without moving the window, and the tests read back what the host stored.
 * Maximising, delayed full-screen requests and closing are checked through the host's own state,
 * the settings, and a content widget that can refuse to close. init clears the settings before
 * each test.
 */
#include "framelesswindow.h"

#include "testapplication.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QtTest>

#include <memory>

using vrn::FramelessWindow;

namespace {

const QRect storedRect(50, 60, 400, 300);

QSettings* settings()
{
    return static_cast<TestApplication*>(qApp)->settings();
}

QRect stored()
{
    // A missing value or one that is not a rectangle reads as a null QRect.
    return settings()->value("Window/Geometry").toRect();
}

// A content widget that may refuse to close, as a document with unsaved
// changes does when the user cancels.
class Content : public QWidget
{
public:
    bool refuse = false;
    int asked = 0;

protected:
    // Counts every close request and accepts it unless refuse is set, so tests can see how often
    // the host asked.
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        event->setAccepted(!refuse);
    }
};

void sendMove(QWidget* window, const QPoint& to)
{
    // Only the event is delivered; the window does not really move, so pos() still gives the old
    // position.
    QMoveEvent event(to, window->pos());
    QCoreApplication::sendEvent(window, &event);
}

void sendResize(QWidget* window, const QSize& to)
{
    // As with sendMove, the window's real size stays the same; handlers see only the new size
    // carried by the event.
    QResizeEvent event(to, window->size());
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

class TestFramelessWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void buildsFramelessHost();
    void moveKeepsStoredSize_data();
    void moveKeepsStoredSize();
    void resizeStoresPositionAndSize_data();
    void resizeStoresPositionAndSize();
    void maximizedWindowFillsWorkAreaAndStoresNothing();
    void restoreAppliesStoredGeometry();
    void restoreWithoutStoredGeometryChangesNothing();
    void fullScreenFollowsAfterDelay();
    void fullScreenCancelledWithinDelay();
    void contentMaximizeMaximizesHostNatively();
    void closeAsksContent_data();
    void closeAsksContent();
    void quitStopsAtRefusingContent();
    void destructionStoresMaximizedAndReleasesContent();
    void replacedContentIsNoLongerWatched();
};

void TestFramelessWindow::init()
{
    static_cast<TestApplication*>(qApp)->clearSettings();
}

void TestFramelessWindow::buildsFramelessHost()
{
    FramelessWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("FramelessWindow"));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.isWindow());
    QFrame* frame = window.findChild<QFrame*>("FrameWindow");
    QVERIFY(frame);
    // The frame has no top margin, while the sides and bottom get 4 pixels.
    QCOMPARE(frame->layout()->contentsMargins(), QMargins(4, 0, 4, 4));

    auto* content = new QWidget;
    window.setContentWidget(content);
    // setContentWidget reparents the content into the frame and places it first in the frame's
    // layout.
    QCOMPARE(content->parentWidget(), frame);
    QCOMPARE(frame->layout()->indexOf(content), 0);
    QVERIFY(!window.isMaximizedWindow());
}

void TestFramelessWindow::moveKeepsStoredSize_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("inside the screen") << QPoint(120, 130) << QRect(120, 130, 400, 300);
    QTest::newRow("first column and row") << QPoint(1, 1) << QRect(1, 1, 400, 300);
    // A move to an x or y of 0 or less keeps the stored rectangle unchanged, while (1, 1) already
    // counts as a position. Any stored move keeps the stored 400 × 300 size.
    QTest::newRow("left screen edge") << QPoint(0, 50) << storedRect;
    QTest::newRow("top screen edge") << QPoint(50, 0) << storedRect;
    QTest::newRow("beyond the left edge") << QPoint(-30, 80) << storedRect;
}

void TestFramelessWindow::moveKeepsStoredSize()
{
    QFETCH(QPoint, to);
    QFETCH(QRect, expected);
    FramelessWindow window;
    // The settings are written after construction, so the stored rectangle is the starting point
    // for the move.
    settings()->setValue("Window/Geometry", storedRect);
    sendMove(&window, to);
    QCOMPARE(stored(), expected);
}

void TestFramelessWindow::resizeStoresPositionAndSize_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("window inside the screen") << QPoint(70, 80) << QRect(70, 80, 500, 350);
    // At x = 0 the stored corner (50, 60) is kept, and only the size 500 × 350 comes from the
    // event.
    QTest::newRow("window at the left edge keeps the stored corner") << QPoint(0, 80) << QRect(50, 60, 500, 350);
}

void TestFramelessWindow::resizeStoresPositionAndSize()
{
    QFETCH(QPoint, position);
    QFETCH(QRect, expected);
    FramelessWindow window;
    window.setGeometry(QRect(position, QSize(300, 200)));
    window.show();
    // Written after show(), so anything stored while showing is replaced by the known rectangle.
    settings()->setValue("Window/Geometry", storedRect);
    sendResize(&window, QSize(500, 350));
    QCOMPARE(stored(), expected);
}

void TestFramelessWindow::maximizedWindowFillsWorkAreaAndStoresNothing()
{
    FramelessWindow window;
    window.setGeometry(storedRect);
    window.show();
    settings()->setValue("Window/Geometry", storedRect);

    window.showMaximizedWindow();
    QVERIFY(window.isMaximizedWindow());
    // The maximised window covers the primary screen's available area, not its full area.
    QCOMPARE(window.geometry(), QGuiApplication::primaryScreen()->availableGeometry());

    sendResize(&window, QSize(640, 480));
    sendMove(&window, QPoint(30, 40));
    window.saveGeometrySettings(QRect(1, 2, 3, 4));
    // While the window is maximised, neither move nor resize events nor a direct
    // saveGeometrySettings call change the store.
    QCOMPARE(stored(), storedRect);
}

void TestFramelessWindow::restoreAppliesStoredGeometry()
{
    FramelessWindow window;
    window.setGeometry(QRect(200, 150, 300, 200));
    window.show();
    window.showMaximizedWindow();
    settings()->setValue("Window/Geometry", storedRect);

    // Switching to the window keeps its position and takes the stored size.
    window.reloadGeometry();
    QVERIFY(!window.isMaximizedWindow());
    QCOMPARE(window.size(), storedRect.size());

    window.showMaximizedWindow();
    window.showNormalWindow();
    QVERIFY(!window.isMaximizedWindow());
    // Leaving the maximised state through showNormalWindow applies both the stored position and
    // the stored size.
    QCOMPARE(window.geometry(), storedRect);
}

void TestFramelessWindow::restoreWithoutStoredGeometryChangesNothing()
{
    FramelessWindow window;
    window.setGeometry(QRect(200, 150, 300, 200));
    window.show();
    settings()->remove("Window/Geometry");
    window.blockSignals(true);  // keep the store empty while the window moves
    window.showNormalWindow();
    QCOMPARE(window.geometry(), QRect(200, 150, 300, 200));

    settings()->setValue("Window/Geometry", QStringLiteral("not a rectangle"));
    window.showNormalWindow();
    // A stored string that is not a rectangle is ignored in the same way as a missing key.
    QCOMPARE(window.geometry(), QRect(200, 150, 300, 200));
}

void TestFramelessWindow::fullScreenFollowsAfterDelay()
{
    FramelessWindow window;
    window.show();
    window.setFullScreen(true);
    QVERIFY(!window.isMaximizedWindow());
    // setFullScreen(true) maximises only after a delay, and QTRY_VERIFY polls until the state
    // changes.
    QTRY_VERIFY(window.isMaximizedWindow());
}

void TestFramelessWindow::fullScreenCancelledWithinDelay()
{
    FramelessWindow window;
    window.setGeometry(QRect(200, 150, 300, 200));
    window.show();
    settings()->setValue("Window/Geometry", storedRect);
    window.setFullScreen(true);
    window.setFullScreen(false);
    // Cancelling within the delay applies the stored geometry at once.
    QCOMPARE(window.geometry(), storedRect);
    // The wait gives a still-pending maximise time to fire, and it must not.
    QTest::qWait(600);
    QVERIFY(!window.isMaximizedWindow());
    QCOMPARE(window.geometry(), storedRect);
}

void TestFramelessWindow::contentMaximizeMaximizesHostNatively()
{
    FramelessWindow window;
    auto* content = new QWidget;
    window.setContentWidget(content);
    window.show();
    content->showMaximized();
    // Maximising the content maximises the host natively, which is separate from the host's own
    // maximised state reported by isMaximizedWindow.
    QVERIFY(window.isMaximized());
    QVERIFY(!window.isMaximizedWindow());
}

void TestFramelessWindow::closeAsksContent_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("content agrees") << false;
    QTest::newRow("content refuses") << true;
}

void TestFramelessWindow::closeAsksContent()
{
    QFETCH(bool, refuse);
    FramelessWindow window;
    auto* content = new Content;
    content->refuse = refuse;
    window.setContentWidget(content);
    window.show();

    // close() reports whether the content accepted, and the content must be asked exactly once.
    QCOMPARE(window.close(), !refuse);
    QCOMPARE(content->asked, 1);
    QCOMPARE(window.isVisible(), refuse);
}

void TestFramelessWindow::quitStopsAtRefusingContent()
{
    FramelessWindow window;
    auto* content = new Content;
    content->refuse = true;
    window.setContentWidget(content);
    window.show();

    // closeAllWindows asks the content once and leaves the window open when it refuses; after the
    // content agrees, a second call closes the window.
    QApplication::closeAllWindows();
    QVERIFY(window.isVisible());
    QCOMPARE(content->asked, 1);

    content->refuse = false;
    QApplication::closeAllWindows();
    QVERIFY(!window.isVisible());
}

void TestFramelessWindow::destructionStoresMaximizedAndReleasesContent()
{
    auto window = std::make_unique<FramelessWindow>();
    QPointer<QWidget> content = new QWidget;
    window->setContentWidget(content);
    window->show();
    window->showMaximized();
    // Destroying the host records the native maximised state under "Window/isMaximized" and
    // releases the content without a parent instead of deleting it, so the caller must delete it.
    window.reset();

    QCOMPARE(settings()->value("Window/isMaximized").toBool(), true);
    QVERIFY(!content.isNull());
    QVERIFY(!content->parent());
    delete content;
}

void TestFramelessWindow::replacedContentIsNoLongerWatched()
{
    FramelessWindow window;
    auto* first = new QWidget;
    window.setContentWidget(first);
    window.setContentWidget(new QWidget);
    window.show();
    // A replaced widget no longer drives the host: maximising it leaves the host unmaximised, and
    // the test deletes it itself.
    first->showMaximized();
    QVERIFY(!window.isMaximized());
    delete first;
}

SPIRELLE_TEST_MAIN(TestFramelessWindow)
#include "tst_framelesswindow.moc"
