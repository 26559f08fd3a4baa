/*
 * Exercises CustomStyledDialog's remembered geometry and its self-drawn title bar. The geometry
 * tests use settings shared through the test application, which init clears before each test, and
 * check the keys a destroyed dialog leaves behind. The title-bar tests find a button's centre from
 * the same style option the dialog fills, send synthetic presses and releases there, and count the
 * signals the dialog emits.
 */
#include "customstyleddialog.h"

#include "testapplication.h"

#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QtTest>

#include <memory>

using vrn::CustomStyledDialog;

namespace {

// qApp must be a TestApplication, whose settings store is where the dialogs write their geometry.
QSettings* settings()
{
    return static_cast<TestApplication*>(qApp)->settings();
}

// Asks the dialog's own style for the sub-control's rectangle, using the option the dialog fills,
// so the point follows the current style and flags.
QPoint centreOf(CustomStyledDialog* dialog, QStyle::SubControl control)
{
    QStyleOptionTitleBar option;
    dialog->initStyleOptionTitleBar(&option);
    return dialog->style()->subControlRect(QStyle::CC_TitleBar, &option, control, dialog).center();
}

void click(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no buttons held, while a press reports the pressed button, as real mouse
    // events do.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

std::unique_ptr<CustomStyledDialog> titledDialog(Qt::WindowFlags extra = Qt::WindowFlags())
{
    // Passing true gives the drawn title bar, as drawnTitleBarKeepsLogicalFlags checks; any extra
    // flags are added to the dialog's own.
    auto dialog = std::make_unique<CustomStyledDialog>(nullptr, true);
    dialog->setWindowFlags(dialog->windowFlags() | extra);
    dialog->setWindowTitle(QStringLiteral("Styled"));
    dialog->resize(320, 200);
    dialog->show();
    return dialog;
}

} // namespace

class TestCustomStyledDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void geometryRememberedPerObjectName();
    void nothingStoredKeepsLayoutGeometry();
    void unnamedDialogsShareOneEntry();
    void drawnTitleBarKeepsLogicalFlags();
    void titleBarButtons_data();
    void titleBarButtons();
    void closeButtonNeedsSystemMenuHint();
    void systemMenuDoubleClickCloses();
    void systemMenuClicksOnTwoDialogsDoNotClose();
    void buttonPathFollowsFlags();
    void paintsTitleBarAboveContents();
};

void TestCustomStyledDialog::init()
{
    // Runs before every test so that geometry stored by one test cannot be restored in the next.
    static_cast<TestApplication*>(qApp)->clearSettings();
}

void TestCustomStyledDialog::geometryRememberedPerObjectName()
{
    {
        CustomStyledDialog dialog;
        dialog.setObjectName(QStringLiteral("vrn__First"));
        dialog.show();
        dialog.setGeometry(QRect(120, 140, 333, 222));
    }
    // Destroying the dialog stored its geometry under a key that includes the object name.
    QVERIFY(settings()->contains(QStringLiteral("dialogs/vrn__First/geometry")));

    CustomStyledDialog again;
    again.setObjectName(QStringLiteral("vrn__First"));
    again.show();
    QCOMPARE(again.geometry(), QRect(120, 140, 333, 222));

    // A different name finds no entry and keeps the size it was given before show().
    CustomStyledDialog other;
    other.setObjectName(QStringLiteral("vrn__Second"));
    other.resize(200, 100);
    other.show();
    QCOMPARE(other.size(), QSize(200, 100));
}

void TestCustomStyledDialog::nothingStoredKeepsLayoutGeometry()
{
    CustomStyledDialog dialog;
    dialog.setObjectName(QStringLiteral("vrn__Fresh"));
    dialog.resize(250, 150);
    dialog.show();
    QCOMPARE(dialog.size(), QSize(250, 150));
}

void TestCustomStyledDialog::unnamedDialogsShareOneEntry()
{
    {
        CustomStyledDialog dialog;
        dialog.show();
        dialog.setGeometry(QRect(60, 70, 280, 190));
    }
    // Without a name the key has no name part, so unnamed dialogs read and write this single
    // entry.
    QVERIFY(settings()->contains(QStringLiteral("dialogs/geometry")));
    CustomStyledDialog another;
    another.show();
    QCOMPARE(another.geometry(), QRect(60, 70, 280, 190));
}

void TestCustomStyledDialog::drawnTitleBarKeepsLogicalFlags()
{
    CustomStyledDialog plain;
    QVERIFY(!plain.hasCustomTitlebar());
    QVERIFY(!(plain.windowFlags() & Qt::FramelessWindowHint));

    auto dialog = titledDialog();
    QVERIFY(dialog->hasCustomTitlebar());
    // The real window flags carry the frameless hint, while windowFlags() on the dialog reports
    // only the logical flags.
    QVERIFY(dialog->QWidget::windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(dialog->windowFlags() & Qt::FramelessWindowHint));

    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowMinimizeButtonHint);
    QVERIFY(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(dialog->QWidget::windowFlags() & Qt::FramelessWindowHint);
    // A logical flag set later shows in the dialog's windowFlags() but not in the real flags,
    // which keep the frameless hint.
    QVERIFY(!(dialog->QWidget::windowFlags() & Qt::WindowMinimizeButtonHint));

    // A second switch changes nothing: one helper, one connection per signal.
    dialog->showCustomTitleBar();
    QSignalSpy closed(dialog.get(), &CustomStyledDialog::finished);
    const QPoint close = centreOf(dialog.get(), QStyle::SC_TitleBarCloseButton);
    click(dialog.get(), QEvent::MouseButtonPress, close);
    click(dialog.get(), QEvent::MouseButtonRelease, close);
    QCOMPARE(closed.count(), 1);
}

void TestCustomStyledDialog::titleBarButtons_data()
{
    // Enum values travel as int columns and are cast back in titleBarButtons.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("pressOn");
    QTest::addColumn<int>("releaseOn");
    QTest::addColumn<QByteArray>("signal");  // empty: none

    const int close = QStyle::SC_TitleBarCloseButton;
    const int label = QStyle::SC_TitleBarLabel;
    const int minimize = QStyle::SC_TitleBarMinButton;
    const int left = Qt::LeftButton;
    const int minHint = Qt::WindowMinimizeButtonHint;
    // SIGNAL() yields the same encoded names that titleBarButtons lists, and the expected signal
    // is matched by byte comparison, so any difference in spelling would expect no signal at all.
    QTest::newRow("close button") << 0 << left << close << close << QByteArray(SIGNAL(doClose()));
    // These rows expect no signal: a release away from the button, the right button, and a click
    // on the label.
    QTest::newRow("close pressed, released elsewhere") << 0 << left << close << label << QByteArray();
    QTest::newRow("right button on close") << 0 << int(Qt::RightButton) << close << close << QByteArray();
    // The minimise button is absent without its hint (see buttonPathFollowsFlags), so this row
    // passes the hint as an extra flag.
    QTest::newRow("minimise button") << minHint << left << minimize << minimize
                                     << QByteArray(SIGNAL(doMinimize()));
    QTest::newRow("label") << 0 << left << label << label << QByteArray();
}

void TestCustomStyledDialog::titleBarButtons()
{
    QFETCH(int, flags);
    QFETCH(int, button);
    QFETCH(int, pressOn);
    QFETCH(int, releaseOn);
    QFETCH(QByteArray, signal);

    auto dialog = titledDialog(Qt::WindowFlags(flags));
    // Spying on all six signals lets each row check that nothing besides its expected signal
    // fires.
    const QList<QByteArray> signalNames{SIGNAL(doClose()), SIGNAL(doMinimize()), SIGNAL(doMaximize()),
                                        SIGNAL(doNormal()), SIGNAL(doShade()), SIGNAL(showOperationMenu())};
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const QByteArray& name : signalNames)
        spies.append(std::make_shared<QSignalSpy>(dialog.get(), name.constData()));

    const QPoint pressAt = centreOf(dialog.get(), QStyle::SubControl(pressOn));
    const QPoint releaseAt = centreOf(dialog.get(), QStyle::SubControl(releaseOn));
    click(dialog.get(), QEvent::MouseButtonPress, pressAt, Qt::MouseButton(button));
    click(dialog.get(), QEvent::MouseButtonRelease, releaseAt, Qt::MouseButton(button));

    for (int i = 0; i < signalNames.size(); ++i)
        QCOMPARE(spies.at(i)->count(), signalNames.at(i) == signal ? 1 : 0);
}

void TestCustomStyledDialog::closeButtonNeedsSystemMenuHint()
{
    auto dialog = std::make_unique<CustomStyledDialog>(nullptr, true);
    // This call replaces every flag and leaves out Qt::WindowSystemMenuHint; a click on the close
    // position must then emit nothing and leave the dialog open.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->resize(320, 200);
    dialog->show();
    QSignalSpy closeSpy(dialog.get(), SIGNAL(doClose()));
    const QPoint close = centreOf(dialog.get(), QStyle::SC_TitleBarCloseButton);
    click(dialog.get(), QEvent::MouseButtonPress, close);
    click(dialog.get(), QEvent::MouseButtonRelease, close);
    QCOMPARE(closeSpy.count(), 0);
    QVERIFY(dialog->isVisible());
}

void TestCustomStyledDialog::systemMenuDoubleClickCloses()
{
    auto dialog = titledDialog();
    QSignalSpy menu(dialog.get(), SIGNAL(showOperationMenu()));
    QSignalSpy closeSpy(dialog.get(), SIGNAL(doClose()));
    const QPoint icon = centreOf(dialog.get(), QStyle::SC_TitleBarSysMenu);
    click(dialog.get(), QEvent::MouseButtonPress, icon);
    click(dialog.get(), QEvent::MouseButtonRelease, icon);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(closeSpy.count(), 0);
    // A second press on the icon, with no double-click event sent, triggers the close and hides
    // the dialog.
    click(dialog.get(), QEvent::MouseButtonPress, icon);
    QCOMPARE(closeSpy.count(), 1);
    QVERIFY(!dialog->isVisible());
}

void TestCustomStyledDialog::systemMenuClicksOnTwoDialogsDoNotClose()
{
    auto first = titledDialog();
    auto second = titledDialog();
    QSignalSpy firstClose(first.get(), SIGNAL(doClose()));
    QSignalSpy secondClose(second.get(), SIGNAL(doClose()));
    // Presses on the icons of two different dialogs must not pair up as a double click on either
    // dialog.
    click(first.get(), QEvent::MouseButtonPress, centreOf(first.get(), QStyle::SC_TitleBarSysMenu));
    click(second.get(), QEvent::MouseButtonPress, centreOf(second.get(), QStyle::SC_TitleBarSysMenu));
    QCOMPARE(firstClose.count(), 0);
    QCOMPARE(secondClose.count(), 0);
}

void TestCustomStyledDialog::buttonPathFollowsFlags()
{
    auto dialog = titledDialog();
    QStyleOptionTitleBar option;
    dialog->initStyleOptionTitleBar(&option);
    const QPoint minimize = dialog->style()
                                ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, dialog.get())
                                .center();
    // With default flags the button path covers the close button's centre, and neither minimise
    // nor maximise is among the sub-controls.
    QVERIFY(dialog->buttonPath(&option).contains(minimize));
    QVERIFY(!(option.subControls & QStyle::SC_TitleBarMinButton));
    QVERIFY(!(option.subControls & QStyle::SC_TitleBarMaxButton));

    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // The option must be filled again after the flags change; it then reflects the new logical
    // flags and carries the system menu hint.
    dialog->initStyleOptionTitleBar(&option);
    QVERIFY(option.subControls & QStyle::SC_TitleBarMinButton);
    QVERIFY(!(option.subControls & QStyle::SC_TitleBarMaxButton));  // shown only while maximised
    QVERIFY(option.titleBarFlags & Qt::WindowSystemMenuHint);
    QCOMPARE(option.rect.height(), int(dialog->titleBarHeight(&option)));
}

void TestCustomStyledDialog::paintsTitleBarAboveContents()
{
    auto dialog = titledDialog();
    // grab() renders the dialog once. After that the top contents margin must equal the style's
    // title-bar height, which places the contents below the drawn bar, and the other margins must
    // be zero.
    dialog->grab();
    QStyleOptionTitleBar option;
    dialog->initStyleOptionTitleBar(&option);
    QCOMPARE(dialog->contentsMargins(), QMargins(0, dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, dialog.get()), 0, 0));
}

SPIRELLE_TEST_MAIN(TestCustomStyledDialog)
#include "tst_customstyleddialog.moc"
