/*
 * Drives one main window of the running application through its menu actions, finding actions and
 * widgets by object name and checking the model, the window state and the dialogs that result.
 * init returns the model to its start position and empties the history before each case, so every
 * case begins with Back, Forward and Default Position disabled and the window unmodified. For the
 * whole run, UrlRecorder is the handler for http, https and mailto, so no case opens an external
 * program. Modal dialogs are answered by ModalDialogAnswerer so that no case blocks.
 */
#include "screenshots.h"
#include "mainwindow.h"
#include "scrollrulerview.h"
#include "shelltestmain.h"
#include "tutorialdialog.h"

#include "applicationdata.h"
#include "fractalmodel.h"

#include "helpmanager.h"

#include "modaldialoganswerer.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace {

Application* app()
{
    return Application::instance();
}

// Takes the addresses the program hands to the system browser or mail client.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every address handed over since the last init, in order; webLinks expects exactly one.
    QList<QUrl> opened;

public slots:
    // Named by string in setUrlHandler, so it must stay a slot called open that takes a const
    // QUrl&.
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

// Navigation, the full-screen view, closing and quitting, the tutorial and
// the Help menu of a main window.
class TestWindowCommands : public QObject
{
    Q_OBJECT
private:
    // Null if the application's main window is not a MainWindow; initTestCase checks this once for
    // all cases.
    MainWindow* window() const { return qobject_cast<MainWindow*>(app()->mainWindow()); }
    FractalModel* model() const { return window()->model(); }
    QAction* action(const char* name) const { return window()->findChild<QAction*>(QLatin1String(name)); }
    // The view's frame, which the full-screen view turns into a window of its own.
    QWidget* container() const { return window()->findChild<ScrollRulerView*>(QStringLiteral("mainContainer")); }
    // A history without entries and an unmodified window.
    void clearHistory();

    UrlRecorder m_urls;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void backAndForwardFollowTheHistory();
    void defaultPositionOnlyAwayFromIt();
    void fullScreenViewCarriesTheMenus();
    void closingLeavesTheFullScreenViewFirst_data();
    void closingLeavesTheFullScreenViewFirst();
    void quickTutorialIsOneDialog();
    void tutorialOnFirstShow_data();
    void tutorialOnFirstShow();
    void webLinks_data();
    void webLinks();
    void checkForUpdatesAsksTheHelpManager();
    void applicationDialogs_data();
    void applicationDialogs();
};

// Turning history off and on again is what drops its entries. The modified flag is reset as well
// because position changes set it.
void TestWindowCommands::clearHistory()
{
    model()->setHistoryEnabled(false);
    model()->setHistoryEnabled(true);
    window()->setWindowModified(false);
}

void TestWindowCommands::initTestCase()
{
    QVERIFY(window());
    // Later cases send key clicks and activate windows, so the host must be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(window()->host()));
    // The handlers stay registered for the whole run and are removed in cleanupTestCase.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
}

void TestWindowCommands::init()
{
    // The position is reset before the history is cleared, so the reset itself leaves no Back
    // entry.
    model()->resetPosition();
    clearHistory();
    m_urls.opened.clear();
}

void TestWindowCommands::cleanupTestCase()
{
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestWindowCommands::backAndForwardFollowTheHistory()
{
    QAction* back = action("actionNavigateBack");
    QAction* forward = action("actionNavigateForward");
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());
    const Position start = model()->position();
    const Position moved{QPointF(0.25, 0.5), 1.0, 15.0};

    model()->setPosition(moved);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    QVERIFY(window()->isWindowModified());

    // Cleared so that the check after Back shows navigation marks the window modified again.
    window()->setWindowModified(false);
    back->trigger();
    QVERIFY(model()->position() == start);
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    QVERIFY(window()->isWindowModified());

    forward->trigger();
    QVERIFY(model()->position() == moved);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
}

void TestWindowCommands::defaultPositionOnlyAwayFromIt()
{
    QAction* home = action("actionDefaultPosition");
    QVERIFY(model()->isDefaultPosition());
    QVERIFY(!home->isEnabled());
    model()->setPosition(Position{QPointF(0.1, 0.1), 2.0, 0.0});
    QVERIFY(home->isEnabled());
    home->trigger();
    QVERIFY(model()->isDefaultPosition());
    QVERIFY(!home->isEnabled());
    // Going to the default position is itself a history step, so Back becomes available.
    QVERIFY(action("actionNavigateBack")->isEnabled());
}

// The view alone fills the screen and still answers the menus' shortcuts;
// Escape brings the window back with both docks as they were.
void TestWindowCommands::fullScreenViewCarriesTheMenus()
{
    // Moved away from the default first, so the Ctrl+Z below has a visible effect.
    model()->setPosition(Position{QPointF(0.3, 0.2), 1.0, 0.0});
    QWidget* view = container();
    QWidget* parent = view->parentWidget();
    action("actionFullScreen")->trigger();
    QVERIFY(window()->isFullScreenView());
    QVERIFY(view->isWindow());
    QVERIFY(view->windowState() & Qt::WindowFullScreen);
    QVERIFY(!window()->isVisible());
    QVERIFY(!window()->host()->isVisible());
    QVERIFY(action("actionProperties")->isChecked());
    QVERIFY(action("actionJulia_Preview")->isChecked());
    // Each menu-bar action must also be on the detached view.
    for (QAction* menu : window()->menuBar()->actions())
        QVERIFY(view->actions().contains(menu));

    // The view must be the active window for the shortcut to reach it.
    QApplication::setActiveWindow(view);
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(model()->isDefaultPosition());

    // Escape reaches the view's frame from the picture inside it.
    QTest::keyClick(static_cast<ScrollRulerView*>(view)->widget(), Qt::Key_Escape);
    QVERIFY(!window()->isFullScreenView());
    QVERIFY(!view->isWindow());
    QCOMPARE(view->parentWidget(), parent);
    QVERIFY(view->isVisible());
    QVERIFY(window()->isVisible());
    QVERIFY(window()->host()->isVisible());
    // When the window is back, the menu actions are taken off the view again.
    QVERIFY(view->actions().isEmpty());
    QVERIFY(window()->findChild<QWidget*>(QStringLiteral("dockProperties"))->isVisible());
    QVERIFY(window()->findChild<QWidget*>(QStringLiteral("dockPreview"))->isVisible());
    QVERIFY(action("actionProperties")->isChecked());
    QVERIFY(action("actionJulia_Preview")->isChecked());

    // Escape outside the view changes nothing.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Called directly with a synthetic key press; it must return true, meaning the filter consumes
    // the Escape, and the window must stay as it is.
    QVERIFY(window()->eventFilter(view, &escape));
    QVERIFY(window()->isVisible());
    QVERIFY(!view->isWindow());
}

void TestWindowCommands::closingLeavesTheFullScreenViewFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("close window") << "actionCloseWindow";
    QTest::newRow("quit") << "actionQuit";
}

// The question on unsaved changes comes with the window back in place;
// cancelling it keeps the window as it is.
void TestWindowCommands::closingLeavesTheFullScreenViewFirst()
{
    QFETCH(QString, command);
    action("actionFullScreen")->trigger();
    QVERIFY(window()->isFullScreenView());
    // Marked modified so that closing asks about unsaved changes.
    window()->setWindowModified(true);

    bool windowShownWhenAsked = false;
    ModalDialogAnswerer answerer;
    // Records, at the moment the question shows, whether the window is visible and the view is
    // back inside it. The close is then cancelled: Cancel is clicked on a message box, and any
    // other widget is simply closed.
    answerer.answerWith([this, &windowShownWhenAsked](QWidget* widget) {
        windowShownWhenAsked = window()->isVisible() && !container()->isWindow();
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box)
            box->button(QMessageBox::Cancel)->click();
        else
            widget->close();
    });
    window()->findChild<QAction*>(command)->trigger();
    QVERIFY(answerer.allAnswered());
    // The first dialog seen must be the unsaved-changes question and not some other modal.
    QCOMPARE(answerer.seen().at(0).className, QStringLiteral("QMessageBox"));
    QVERIFY(windowShownWhenAsked);
    // Lets events queued by the cancelled close run before the window is checked.
    QCoreApplication::processEvents();
    QVERIFY(window()->isVisible());
    QVERIFY(window()->host()->isVisible());
    QVERIFY(!window()->isFullScreenView());
    // Reset so that later cases and the end of the run are not asked about changes.
    window()->setWindowModified(false);
}

void TestWindowCommands::quickTutorialIsOneDialog()
{
    action("actionQuickTutorial")->trigger();
    QList<TutorialDialog*> dialogs = window()->findChildren<TutorialDialog*>();
    QCOMPARE(dialogs.size(), 1);
    // A QPointer becomes null if the dialog is deleted, so the comparison after reopening also
    // catches a dialog that was recreated.
    QPointer<TutorialDialog> tutorial = dialogs.first();
    QVERIFY(tutorial->isVisible());
    QVERIFY(!tutorial->isModal());
    saveScreenshot(tutorial, QStringLiteral("quick-start-tutorial"));

    // Advancing one page before closing lets the reopen check show that the dialog keeps its page
    // instead of starting over.
    tutorial->findChild<QPushButton*>(QStringLiteral("buttonNext"))->click();
    tutorial->close();
    QVERIFY(!tutorial->isVisible());
    action("actionQuickTutorial")->trigger();
    QCOMPARE(window()->findChildren<TutorialDialog*>().size(), 1);
    QCOMPARE(window()->findChildren<TutorialDialog*>().first(), tutorial.data());
    QVERIFY(tutorial->isVisible());
    QVERIFY(tutorial->findChild<QTextBrowser*>()->source().path().endsWith(QLatin1String("page02.html")));
    tutorial->close();
}

void TestWindowCommands::tutorialOnFirstShow_data()
{
    QTest::addColumn<bool>("showTutorial");
    QTest::newRow("wanted") << true;
    QTest::newRow("switched off") << false;
}

// A new window opens the tutorial on its first show while it is wanted, and
// closing the window closes it, which stores the choice once more.
void TestWindowCommands::tutorialOnFirstShow()
{
    QFETCH(bool, showTutorial);
    ApplicationData* data = app()->applicationData();
    // Set before the new window is made, because the tutorial is opened on that window's first
    // show.
    data->setValue(QStringLiteral("ShowTutorial"), showTutorial);

    bool alreadyOpen = true;
    // The file path does not have to exist for the window to open.
    QPointer<MainWindow> other = qobject_cast<MainWindow*>(
        app()->newMainWindowWithFilePath(QStringLiteral("/nowhere/tutorial.ypx"), false, &alreadyOpen));
    QVERIFY(other);
    QVERIFY(other->isVisible());
    const QList<TutorialDialog*> dialogs = other->findChildren<TutorialDialog*>();
    QCOMPARE(dialogs.size(), showTutorial ? 1 : 0);
    // In both rows, no tutorial is left pending afterwards.
    QVERIFY(!ApplicationData::tutorialPending());

    if (showTutorial) {
        QPointer<TutorialDialog> tutorial = dialogs.first();
        QVERIFY(tutorial->isVisible());
        // With this box ticked, closing the window must store ShowTutorial as false.
        tutorial->findChild<QCheckBox*>(QStringLiteral("checkStartup"))->setChecked(true);
        other->close();
        // The dialog may have been deleted or only hidden; both count as closed.
        QVERIFY(!tutorial || !tutorial->isVisible());
        QCOMPARE(data->value(QStringLiteral("ShowTutorial")), QVariant(false));
    }
    other->setWindowModified(false);
    // Closing the host must delete the window; QTRY_VERIFY polls until the QPointer is null.
    // ShowTutorial is then set to false so that later windows open without a tutorial.
    other->host()->close();
    QTRY_VERIFY(!other);
    data->setValue(QStringLiteral("ShowTutorial"), false);
}

void TestWindowCommands::webLinks_data()
{
    vrn::HelpManager* help = vrn::HelpManager::instance();
    QTest::addColumn<QString>("command");
    QTest::addColumn<QUrl>("address");

    // The expected addresses come from the help manager itself, parsed in tolerant mode, so these
    // rows follow whatever it returns; only the gallery address is fixed here.
    QTest::newRow("product page") << "actionProductPage" << QUrl(help->velmora_ProductURL(), QUrl::TolerantMode);
    QTest::newRow("additional products") << "actionAdditionalProducts"
                                         << QUrl(help->velmora_ProductsFeedURL(), QUrl::TolerantMode);
    QTest::newRow("support") << "actionVelmoraSupport" << QUrl(help->velmora_SupportURL(), QUrl::TolerantMode);
    QTest::newRow("feedback") << "actionSendFeedback" << QUrl(help->velmora_FeedbackMailURL(), QUrl::TolerantMode);
    QTest::newRow("web gallery") << "actionVisit_Web_Gallery"
                                 << QUrl(QStringLiteral("https://www.velmora.com/en/velmora/gallery.html"));
}

void TestWindowCommands::webLinks()
{
    QFETCH(QString, command);
    QFETCH(QUrl, address);
    QAction* link = window()->findChild<QAction*>(command);
    QVERIFY(link->isEnabled());
    link->trigger();
    // Exactly one address, equal to the expected one, must have reached the recorder.
    QCOMPARE(m_urls.opened, QList<QUrl>{address});
}

// The request goes to the help manager, whose signal the application turns
// into the framework's update check; that check is not run here.
void TestWindowCommands::checkForUpdatesAsksTheHelpManager()
{
    vrn::HelpManager* help = vrn::HelpManager::instance();
    // Removes every receiver of the signal so that the real update check never starts. The verify
    // fails if nothing was connected, which shows the application did connect it.
    QVERIFY(QObject::disconnect(help, &vrn::HelpManager::requestCheckForUpdates, nullptr, nullptr));
    QSignalSpy requests(help, &vrn::HelpManager::requestCheckForUpdates);
    action("actionCheck_for_Updates")->trigger();
    QCOMPARE(requests.count(), 1);
}

void TestWindowCommands::applicationDialogs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialogClass");
    QTest::newRow("about") << "actionAboutSpirelle" << "vrn::AboutDialog";
    QTest::newRow("newsletter, also after subscribing") << "actionSubscribe_Free_Newsletter"
                                                        << "vrn::SubscriptionDialog";
}

void TestWindowCommands::applicationDialogs()
{
    QFETCH(QString, command);
    QFETCH(QString, dialogClass);
    ModalDialogAnswerer answerer;
    // A non-empty failure() text fails the case and is printed as its message.
    answerer.reject();
    window()->findChild<QAction*>(command)->trigger();
    QVERIFY2(answerer.failure().isEmpty(), qPrintable(answerer.failure()));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.seen().at(0).className, dialogClass);
}

SPIRELLE_SHELL_TEST_MAIN(TestWindowCommands)

#include "tst_windowcommands.moc"
