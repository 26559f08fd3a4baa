/*
 * Tests RulerWidget's static tick computation, its drawing and its repaint behaviour. It also
 * tests ScrollRulerView, which sizes a content widget to the document and keeps each ruler's
 * origin at the content's corner. tickRuns is checked as a pure function against a table; the
 * other tests use shown widgets and wait for their events.
 */
#include "rulerwidget.h"
#include "scrollrulerview.h"

#include "testapplication.h"

#include <QScrollBar>
#include <QtTest>

// Declared so the vectors can serve as QTest data columns.
Q_DECLARE_METATYPE(QVector<qreal>)
Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every event, paints included, still reach the widget.
        return false;
    }
};

} // namespace

class TestRulerWidget : public QObject
{
    Q_OBJECT
private slots:
    void ticks_data();
    void ticks();
    void labelledTicksAreDrawnWhereComputed();
    void sameOriginDoesNotRepaint();
    void originsFollowSlidersAndCentring();
    void contentTakesTheDocumentSize();
};

// Positions are in ruler coordinates, and each label is the position minus the origin. Ticks run
// forward from the origin while within the length, then backward from the origin down to 0. With
// origin 100, length 600 and step 100, that gives 100 to 600, then 100 and 0, labelled 0 to 500,
// then 0 and -100.
void TestRulerWidget::ticks_data()
{
    QTest::addColumn<qreal>("origin");
    QTest::addColumn<qreal>("length");
    QTest::addColumn<qreal>("step");
    QTest::addColumn<QVector<qreal>>("positions");
    QTest::addColumn<QVector<int>>("labels");

    // Origin on the ruler: a run forward and one backward, both through it.
    QTest::newRow("origin at the start") << 0.0 << 320.0 << 100.0
        << QVector<qreal>{0, 100, 200, 300, 0} << QVector<int>{0, 100, 200, 300, 0};
    QTest::newRow("image centred") << 100.0 << 600.0 << 100.0
        << QVector<qreal>{100, 200, 300, 400, 500, 600, 100, 0}
        << QVector<int>{0, 100, 200, 300, 400, 500, 0, -100};
    // Scrolled: the run starts at the last tick before the ruler.
    QTest::newRow("scrolled by 250") << -250.0 << 320.0 << 100.0
        << QVector<qreal>{-50, 50, 150, 250} << QVector<int>{200, 300, 400, 500};
    // An origin past the end gives no forward run. The backward run starts at the last tick inside
    // the ruler, 350, and goes down to 50.
    QTest::newRow("origin beyond the end") << 450.0 << 320.0 << 100.0
        << QVector<qreal>{350, 250, 150, 50} << QVector<int>{-100, -200, -300, -400};
    QTest::newRow("small ticks") << 0.0 << 60.0 << 25.0
        << QVector<qreal>{0, 25, 50, 0} << QVector<int>{0, 25, 50, 0};
    // A zoom of zero or a broken value would never end the run.
    QTest::newRow("zero step") << 0.0 << 320.0 << 0.0 << QVector<qreal>{} << QVector<int>{};
    QTest::newRow("negative step") << 0.0 << 320.0 << -100.0 << QVector<qreal>{} << QVector<int>{};
    QTest::newRow("infinite step") << 0.0 << 320.0 << qInf() << QVector<qreal>{} << QVector<int>{};
    // A NaN origin likewise yields no ticks.
    QTest::newRow("undefined origin") << qQNaN() << 320.0 << 100.0 << QVector<qreal>{} << QVector<int>{};
}

void TestRulerWidget::ticks()
{
    QFETCH(qreal, origin);
    QFETCH(qreal, length);
    QFETCH(qreal, step);
    QFETCH(QVector<qreal>, positions);
    QFETCH(QVector<int>, labels);

    const QVector<RulerWidget::Tick> ticks = RulerWidget::tickRuns(origin, length, step);
    QVector<qreal> gotPositions;
    QVector<int> gotLabels;
    for (const RulerWidget::Tick& tick : ticks) {
        gotPositions.append(tick.position);
        gotLabels.append(tick.label);
    }
    QCOMPARE(gotPositions, positions);
    QCOMPARE(gotLabels, labels);
}

// The 100-ticks run across the whole thickness; between them only the
// shorter ticks reach the top half.
void TestRulerWidget::labelledTicksAreDrawnWhereComputed()
{
    RulerWidget ruler(RulerWidget::Horizontal, nullptr);
    // White ticks on black let a grey threshold of 60 tell drawn pixels apart from the background.
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    ruler.setPalette(palette);
    ruler.resize(320, 20);
    const QImage image = ruler.grab().toImage();
    // A one-pixel line on a whole coordinate lights the pixels on both sides.
    const auto lit = [&image](int x, int y) {
        return qGray(image.pixel(x - 1, y)) > 60 || qGray(image.pixel(x, y)) > 60;
    };
    const int nearTop = 3;
    QVERIFY(lit(100, 12));
    QVERIFY(lit(100, nearTop));
    // At 50 the tick is drawn at y 12 but stops short of y 3. At 75 it reaches y 15 but not y 8,
    // so it is shorter still. 62 lies on no tick.
    QVERIFY(lit(50, 12));
    QVERIFY(!lit(50, nearTop));
    QVERIFY(lit(75, 15));
    QVERIFY(!lit(75, 8));
    QVERIFY(!lit(62, 12));
}

void TestRulerWidget::sameOriginDoesNotRepaint()
{
    RulerWidget ruler(RulerWidget::Vertical, nullptr);
    ruler.resize(20, 300);
    ruler.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ruler));
    PaintCounter counter;
    ruler.installEventFilter(&counter);

    // Setting a new origin must paint; the counter is reset once it has.
    ruler.setOrigin(40);
    QTRY_VERIFY(counter.paints > 0);
    counter.paints = 0;
    // Each setter gets a value the test expects to be current already: origin 40, zoom 1.0, unit
    // 1.0, no tracking. None of them may schedule a paint, and processEvents delivers any that
    // did.
    ruler.setOrigin(40);
    ruler.setRulerZoom(1.0);
    ruler.setRulerUnit(1.0);
    ruler.setMouseTrack(false);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
}

void TestRulerWidget::originsFollowSlidersAndCentring()
{
    ScrollRulerView view;
    auto* content = new QWidget;
    view.setWidget(content);
    view.resize(620, 620);
    view.setContentSize(QSize(400, 300));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Centred in a larger viewport: the zero marks sit at the image's corner.
    QTRY_COMPARE(view.horizontalRuler()->origin(), qreal(content->x()));
    QVERIFY(content->x() > 0);
    QCOMPARE(view.verticalRuler()->origin(), qreal(content->y()));
    QVERIFY(content->y() > 0);

    // Larger than the viewport: dragging a slider moves the zero mark back.
    view.setContentSize(QSize(2000, 1500));
    // Content larger than the view leaves no centring offset, so the horizontal origin returns to
    // 0.
    view.resize(621, 621);
    QTRY_COMPARE(view.horizontalRuler()->origin(), 0.0);
    // Emitting sliderMoved directly changes the origin at once: a slider at 250 puts the zero mark
    // at -250.
    emit view.horizontalScrollBar()->sliderMoved(250);
    QCOMPARE(view.horizontalRuler()->origin(), -250.0);
    emit view.verticalScrollBar()->sliderMoved(90);
    QCOMPARE(view.verticalRuler()->origin(), -90.0);
}

void TestRulerWidget::contentTakesTheDocumentSize()
{
    ScrollRulerView view;
    auto* content = new QWidget;
    view.setWidget(content);
    QCOMPARE(view.widget(), content);
    view.resize(500, 400);
    view.show();
    // Both setContentSize overloads resize the content widget immediately. The scroll range
    // updates later, which is why the checks wait.
    view.setContentSize(800, 600);
    QCOMPARE(content->size(), QSize(800, 600));
    QTRY_VERIFY(view.horizontalScrollBar()->maximum() > 0);

    view.setContentSize(QSize(100, 80));
    QCOMPARE(content->size(), QSize(100, 80));
    // Content smaller than the 500 x 400 view leaves nothing to scroll in either direction.
    QTRY_COMPARE(view.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view.verticalScrollBar()->maximum(), 0);
}

SPIRELLE_TEST_MAIN(TestRulerWidget)
#include "tst_rulerwidget.moc"
