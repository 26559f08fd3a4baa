/*
 * Tests StyledDialog in two ways: it reports a custom title bar, and a shown dialog's geometry is
 * stored under dialogs/<objectName>/geometry in the application's settings by the time the dialog
 * is destroyed. That geometry is then given back to the next dialog of the same name.
 */
#include "styleddialog.h"

#include "testapplication.h"

#include <QSettings>
#include <QtTest>

class TestStyledDialog : public QObject
{
    Q_OBJECT
private slots:
    void drawsItsOwnTitleBar();
    void geometryIsRememberedByObjectName();
};

void TestStyledDialog::drawsItsOwnTitleBar()
{
    StyledDialog dialog(nullptr);
    QVERIFY(dialog.hasCustomTitlebar());
}

// Two dialogs of one name share the remembered place, also after the first
// is gone.
void TestStyledDialog::geometryIsRememberedByObjectName()
{
    const QRect moved(120, 90, 420, 260);
    {
        StyledDialog dialog(nullptr);
        dialog.setObjectName(QStringLiteral("ExampleDialog"));
        dialog.show();
        dialog.setGeometry(moved);
        QCOMPARE(dialog.geometry(), moved);
    }
    QVERIFY(static_cast<TestApplication*>(qApp)->settings()->contains(QStringLiteral("dialogs/ExampleDialog/geometry")));
    StyledDialog again(nullptr);
    again.setObjectName(QStringLiteral("ExampleDialog"));
    again.show();
    // The second dialog gets back the exact rectangle, position as well as size, when it is shown.
    QCOMPARE(again.geometry(), moved);
}

SPIRELLE_TEST_MAIN(TestStyledDialog)
#include "tst_styleddialog.moc"
