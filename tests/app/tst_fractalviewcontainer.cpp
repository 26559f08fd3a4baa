/*
 * Checks that the fractal view container holds one child view at a time. It reparents each view it
 * is given and deletes the view it replaces. It also checks the container's 200 by 200 size hint
 * and that it resizes itself to a requested view size.
 */
#include "fractalviewcontainer.h"

#include "testapplication.h"

#include <QPointer>
#include <QtTest>

class TestFractalViewContainer : public QObject
{
    Q_OBJECT
private slots:
    void holdsOneViewAtATime();
    void proposesItsSize();
};

void TestFractalViewContainer::holdsOneViewAtATime()
{
    FractalViewContainer container;
    QCOMPARE(container.objectName(), QStringLiteral("FractalViewContainer"));
    QPointer<QWidget> first = new QWidget;
    container.setView(first);
    QCOMPARE(first->parentWidget(), &container);

    // Setting the view that is already held must leave it alive; the QPointer would turn null if
    // the container deleted it.
    container.setView(first);
    QVERIFY(first);
    QCOMPARE(container.view(), first.data());

    QPointer<QWidget> second = new QWidget;
    container.setView(second);
    // A null QPointer means the replaced view was destroyed, not merely detached.
    QVERIFY(!first);
    QCOMPARE(container.view(), second.data());
    QCOMPARE(second->parentWidget(), &container);
}

void TestFractalViewContainer::proposesItsSize()
{
    QWidget dock;
    // The container has a parent, so the stack-held dock deletes it at the end of the test.
    auto* container = new FractalViewContainer(&dock);
    QCOMPARE(container->sizeHint(), QSize(200, 200));
    container->setViewSize(320, 240);
    QCOMPARE(container->size(), QSize(320, 240));
}

SPIRELLE_TEST_MAIN(TestFractalViewContainer)
#include "tst_fractalviewcontainer.moc"
