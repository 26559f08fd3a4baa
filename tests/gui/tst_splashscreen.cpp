/*
 * Tests the splash screen's window geometry and its message overlay, the parent widget that holds
 * the message label and the progress bar. Pictures are plain pixmaps, either opaque or fully
 * transparent. Every expected position is worked out from the picture size and from the overlay's
 * size. Showing a message reveals the overlay and places it by alignment, while progress calls
 * only pass values to the bar.
 */
#include "splashscreen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

using vrn::SplashScreen;

namespace {

// Builds a pixmap of the given size, filled transparent when alpha is wanted so the splash sees an
// alpha channel, and opaque otherwise.
QPixmap picture(const QSize& size, bool alpha)
{
    QPixmap pixmap(size);
    pixmap.fill(alpha ? Qt::transparent : Qt::darkBlue);
    return pixmap;
}

// The overlay is not exposed directly, so it is reached through the label's parent.
QWidget* overlayOf(const SplashScreen& splash)
{
    return splash.label()->parentWidget();
}

} // namespace

class TestSplashScreen : public QObject
{
    Q_OBJECT
private slots:
    void centredOnScreen();
    void overlayFollowsAlignment_data();
    void overlayFollowsAlignment();
    void constructorsStartAtBottomLeft();
    void withoutProgressBar();
    void translucentOnlyWithAlpha();
    void clearMessageMovesNothing();
    void replacingLabelDeletesOldOne();
    void progressPassedToBar();
};

void TestSplashScreen::centredOnScreen()
{
    // The offscreen screen is 800x600.
    SplashScreen splash(picture(QSize(400, 300), false));
    QCOMPARE(splash.size(), QSize(400, 300));
    // The centre is taken from the last pixel coordinates: 799/2 - 399/2 = 399 - 199 = 200 and
    // 599/2 - 299/2 = 299 - 149 = 150, so the splash lands at (200, 150).
    QCOMPARE(splash.pos(), QPoint(799 / 2 - 399 / 2, 599 / 2 - 299 / 2));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.windowFlags() & Qt::SplashScreen, Qt::SplashScreen);
}

void TestSplashScreen::overlayFollowsAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("horizontal");  // left, right, centre
    QTest::addColumn<QString>("vertical");    // top, bottom, centre

    // With no vertical flag the overlay stays at the top edge.
    QTest::newRow("default: left, no vertical flag") << int(Qt::AlignLeft) << "left" << "top";
    QTest::newRow("right bottom") << int(Qt::AlignRight | Qt::AlignBottom) << "right" << "bottom";
    QTest::newRow("centred") << int(Qt::AlignCenter) << "centre" << "centre";
    // When both horizontal flags are set, left placement is chosen.
    QTest::newRow("left wins over right") << int(Qt::AlignLeft | Qt::AlignRight | Qt::AlignTop) << "left" << "top";
}

void TestSplashScreen::overlayFollowsAlignment()
{
    QFETCH(int, alignment);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);

    SplashScreen splash(picture(QSize(400, 300), false));
    splash.show();
    QSignalSpy changed(&splash, &SplashScreen::messageChanged);
    splash.showMessage(QStringLiteral("Loading presets"), alignment, Qt::white);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(splash.message(), QStringLiteral("Loading presets"));
    QCOMPARE(splash.label()->palette().color(QPalette::WindowText), QColor(Qt::white));

    QWidget* overlay = overlayOf(splash);
    QVERIFY(overlay->isVisible());
    // The overlay is as wide as the wider of the label and the bar, and as tall as one text line
    // plus 5 pixels of spacing plus the bar.
    const int w = qMax(splash.label()->sizeHint().width(), splash.progressBar()->sizeHint().width());
    const int h = overlay->height();
    QCOMPARE(h, QFontMetrics(splash.label()->font()).height() + 5 + splash.progressBar()->sizeHint().height());

    // This uses the same edge-based arithmetic as the window: with w = 120, right gives 399 - 120
    // = 279 and centre gives 199 - 60 = 139.
    const int x = horizontal == "left" ? 0 : horizontal == "right" ? 399 - w : 399 / 2 - w / 2;
    const int y = vertical == "top" ? 0 : vertical == "bottom" ? 299 - h : 299 / 2 - h / 2;
    QCOMPARE(overlay->pos(), QPoint(x, y));
}

void TestSplashScreen::constructorsStartAtBottomLeft()
{
    QWidget parent;
    SplashScreen withForm(&parent, picture(QSize(400, 300), false));
    SplashScreen plain(picture(QSize(400, 300), false));
    QCOMPARE(withForm.objectName(), QStringLiteral("SplashScreen"));
    // Both constructors must keep the overlay hidden until the splash is shown, then put it in the
    // bottom-left corner, at 299 minus its height from the top.
    for (SplashScreen* splash : {&withForm, &plain}) {
        QVERIFY(!overlayOf(*splash)->isVisible());
        splash->show();
        splash->layout();
        QWidget* overlay = overlayOf(*splash);
        QCOMPARE(overlay->pos(), QPoint(0, 299 - overlay->height()));
    }
}

void TestSplashScreen::withoutProgressBar()
{
    SplashScreen splash(picture(QSize(400, 300), false));
    splash.show();
    QPointer<QProgressBar> bar = splash.progressBar();
    // Passing null removes and deletes the old bar, which the guarded pointer detects.
    splash.setProgressBar(nullptr);
    QVERIFY(bar.isNull());
    splash.showMessage(QStringLiteral("Starting"));
    // Without a bar the overlay still reserves 20 pixels below the text line.
    QCOMPARE(overlayOf(splash)->height(), QFontMetrics(splash.label()->font()).height() + 5 + 20);
    splash.setValue(40);
    // Value and maximum read as zero once there is no bar, even after setValue(40).
    QCOMPARE(splash.value(), 0);
    QCOMPARE(splash.maximum(), 0);
}

void TestSplashScreen::translucentOnlyWithAlpha()
{
    SplashScreen splash(picture(QSize(100, 80), true));
    QVERIFY(splash.testAttribute(Qt::WA_TranslucentBackground));
    // Switching to an opaque pixmap drops the translucent attribute and resizes the window to the
    // new picture.
    splash.setPixmap(picture(QSize(120, 90), false));
    QVERIFY(!splash.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(splash.size(), QSize(120, 90));
}

void TestSplashScreen::clearMessageMovesNothing()
{
    SplashScreen splash(picture(QSize(400, 300), false));
    splash.show();
    splash.showMessage(QStringLiteral("Loading"), Qt::AlignRight | Qt::AlignBottom);
    const QPoint before = overlayOf(splash)->pos();
    QSignalSpy changed(&splash, &SplashScreen::messageChanged);
    // Clearing empties the text, but it neither moves the overlay nor emits messageChanged.
    splash.clearMessage();
    QCOMPARE(splash.message(), QString());
    QCOMPARE(overlayOf(splash)->pos(), before);
    QCOMPARE(changed.count(), 0);
}

void TestSplashScreen::replacingLabelDeletesOldOne()
{
    SplashScreen splash(picture(QSize(400, 300), false));
    QPointer<QLabel> first = splash.label();
    // Setting the current label again must not delete it.
    splash.setLabel(first);
    QVERIFY(!first.isNull());
    QCOMPARE(splash.label(), first.data());

    auto* second = new QLabel;
    // A different label replaces and deletes the first one, and later messages go to the new
    // label.
    splash.setLabel(second);
    QVERIFY(first.isNull());
    QCOMPARE(splash.label(), second);
    splash.showMessage(QStringLiteral("Again"));
    QCOMPARE(second->text(), QStringLiteral("Again"));
}

void TestSplashScreen::progressPassedToBar()
{
    SplashScreen splash(picture(QSize(400, 300), false));
    splash.setRange(0, 50);
    splash.setValue(20);
    QCOMPARE(splash.value(), 20);
    QCOMPARE(splash.maximum(), 50);
    QVERIFY(!overlayOf(splash)->isVisible());  // progress alone shows nothing
    splash.reset();
    // reset leaves the value one below the minimum, here -1 for the range 0 to 50.
    QCOMPARE(splash.value(), splash.minimum() - 1);
}

QTEST_MAIN(TestSplashScreen)
#include "tst_splashscreen.moc"
