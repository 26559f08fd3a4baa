/*
 * Checks that AboveLayout stacks each item over the one before it, shifting each item by the
 * spacing and shrinking all items by the total shift. It also checks the size hints and index
 * handling. Each test builds a parent widget that owns the layout and, through addWidget, the item
 * widgets.
 */
#include "abovelayout.h"

#include <QWidget>
#include <QtTest>

using vrn::AboveLayout;

class TestAboveLayout : public QObject
{
    Q_OBJECT
private slots:
    void stacksItems_data();
    void stacksItems();
    void emptyLayoutHasNoSize();
    void outOfRangeIndexes();
};

void TestAboveLayout::stacksItems_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QList<QRect>>("expected");
    QTest::addColumn<QSize>("sizeHint");

    QTest::newRow("one item takes everything")
        << 1 << 10 << QRect(0, 0, 300, 200) << QList<QRect>{QRect(0, 0, 300, 200)} << QSize(110, 80);
    // Items shrink by (items − 1) × spacing, so three items at spacing 10 are 300 − 20 = 280 wide,
    // and item i starts at i × 10. The expected hints grow by items × spacing: 110 with one item,
    // 130 with three.
    QTest::newRow("three items shifted by the spacing")
        << 3 << 10 << QRect(0, 0, 300, 200)
        << QList<QRect>{QRect(0, 0, 280, 180), QRect(10, 10, 280, 180), QRect(20, 20, 280, 180)} << QSize(130, 100);
    // Offsets start from the rectangle's own corner, (7, 9) and then (11, 13), and each item is
    // 100 − 4 = 96 by 50 − 4 = 46.
    QTest::newRow("offset rectangle") << 2 << 4 << QRect(7, 9, 100, 50)
                                      << QList<QRect>{QRect(7, 9, 96, 46), QRect(11, 13, 96, 46)} << QSize(108, 78);
}

void TestAboveLayout::stacksItems()
{
    QFETCH(int, items);
    QFETCH(int, spacing);
    QFETCH(QRect, rect);
    QFETCH(QList<QRect>, expected);
    QFETCH(QSize, sizeHint);

    QWidget parent;
    auto* layout = new AboveLayout(&parent);
    layout->setSpacing(spacing);
    layout->setContentsMargins(3, 3, 3, 3);  // not applied to the stack
    QList<QWidget*> widgets;
    for (int i = 0; i < items; ++i) {
        auto* widget = new QWidget;
        // Widths 20, 21, 22… make the last item the widest, so the minimum width is 20 + items −
        // 1.
        widget->setMinimumSize(20 + i, 10);
        layout->addWidget(widget);
        widgets.append(widget);
    }
    QCOMPARE(layout->count(), items);
    layout->setGeometry(rect);
    for (int i = 0; i < items; ++i)
        QCOMPARE(widgets.at(i)->geometry(), expected.at(i));
    QCOMPARE(layout->sizeHint(), sizeHint);
    // Unlike the geometry, the minimum size adds the full items × spacing: two items at 4 give 21
    // + 8 by 10 + 8.
    QCOMPARE(layout->minimumSize(), QSize(20 + items - 1 + items * spacing, 10 + items * spacing));
}

void TestAboveLayout::emptyLayoutHasNoSize()
{
    QWidget parent;
    auto* layout = new AboveLayout(&parent);
    layout->setSpacing(10);
    QCOMPARE(layout->sizeHint(), QSize(0, 0));
    QCOMPARE(layout->minimumSize(), QSize(0, 0));
    // Nothing is checked here; laying out zero items only has to complete.
    layout->setGeometry(QRect(0, 0, 100, 100));
}

void TestAboveLayout::outOfRangeIndexes()
{
    QWidget parent;
    auto* layout = new AboveLayout(&parent);
    layout->addWidget(new QWidget);
    QVERIFY(!layout->itemAt(-1));
    QVERIFY(!layout->itemAt(1));
    QVERIFY(!layout->takeAt(layout->count()));
    QVERIFY(!layout->takeAt(-1));
    QCOMPARE(layout->count(), 1);
    // takeAt hands the item to the caller, which then deletes both the widget and the item.
    QLayoutItem* item = layout->takeAt(0);
    QVERIFY(item);
    QCOMPARE(layout->count(), 0);
    delete item->widget();
    delete item;
}

QTEST_MAIN(TestAboveLayout)
#include "tst_abovelayout.moc"
