/*
 * Runs the real Application with its first main window and checks the shell around the document.
 * The checks cover identity and resources, the window inside its frameless host, menu and tool bar
 * order, icon visibility, and that every reachable action is connected. They also cover dock and
 * tool bar toggles, preferences reaching the model, the view's key and close handling, the Window
 * and recent-files menus, which window a path opens in, close confirmation, host placement, and an
 * escaping exception. All tests share one application and start window, so a test that changes its
 * path, modified mark or preferences restores them.
 */
#include "application.h"
#include "mainwindow.h"
#include "programbody.h"
#include "scrollrulerview.h"
#include "fractalviewcontainer.h"

#include "applicationdata.h"
#include "fractalmetatypes.h"
#include "fractalmodel.h"
#include "imageview.h"
#include "inisettingsformat.h"

#include "framelesswindow.h"

#include "modaldialoganswerer.h"
#include "testapplication.h"

#include <QDockWidget>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <stdexcept>

namespace {

// Separators become "-" and unnamed actions become an empty string, the forms the expected lists
// in menusInOrder_data use.
QStringList objectNames(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* action : actions)
        names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

// Reads how many receivers an action's signals have.
class ActionPeek : public QAction
{
public:
    using QObject::receivers;
};

// Throws from its event handler, as a fault deep inside a slot would.
class Thrower : public QObject
{
protected:
    // Only QEvent::User throws; all other events go to QObject as usual.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("fault");
        return QObject::event(event);
    }
};

} // namespace

class TestShellMainWindow : public QObject
{
    Q_OBJECT
private:
    Application* app() const { return Application::instance(); }
    MainWindow* firstWindow() const { return qobject_cast<MainWindow*>(app()->mainWindow()); }
    MainWindow* newWindow();

private slots:
    void initTestCase();
    void applicationObject();
    void firstWindowIsShownUntouched();
    void construction();
    void menusInOrder_data();
    void menusInOrder();
    void iconsHiddenInMenus();
    void everyActionIsServedOrDisabled();
    void docksFollowTheirActions();
    void toolbarFollowsItsAction();
    void preferencesReachTheDocument();
    void escapeAndCloseOfTheView();
    void windowMenuListsTheWindows();
    void recentDocumentGoesToItsOwnWindow();
    void windowsForPaths();
    void openDocumentUsesTheStartWindow();
    void closeWithUnsavedChanges_data();
    void closeWithUnsavedChanges();
    void hostPlacement();
    void escapingExceptionEndsTheLoopOnce();
};

MainWindow* TestShellMainWindow::newWindow()
{
    // The name counts the open windows. With only the start window open, the new one is
    // document-1.ypx, the text the Window menu test expects.
    const QString path = QStringLiteral("/nowhere/document-%1.ypx").arg(app()->mainWindows().size());
    bool alreadyOpen = true;
    auto* window = qobject_cast<MainWindow*>(app()->newMainWindowWithFilePath(path, false, &alreadyOpen));
    if (window)
        window->setWindowFilePath(path);
    return window;
}

void TestShellMainWindow::initTestCase()
{
    // startServices must have created the first window and shown it in its host before any test
    // uses it.
    app()->startServices();
    QVERIFY(firstWindow());
    QVERIFY(QTest::qWaitForWindowExposed(firstWindow()->host()));
}

void TestShellMainWindow::applicationObject()
{
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("velmora"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("velmora Fractal"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(SPIRELLE_VERSION));
    QVERIFY(app()->taskManager());
    QVERIFY(app()->applicationData());
    QCOMPARE(EngineServices::instance(), static_cast<EngineServices*>(app()));
    QCOMPARE(app()->applicationData()->settings(), app()->settings());
    // The window icon must offer 16, 22, 32 and 48 pixel sizes, but not 24.
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const QSize& size : {QSize(16, 16), QSize(22, 22), QSize(32, 32), QSize(48, 48)})
        QVERIFY2(sizes.contains(size), qPrintable(QString::number(size.width())));
    QVERIFY(!sizes.contains(QSize(24, 24)));
    QVERIFY(qApp->styleSheet().contains(QLatin1String("#closeWindow")));
    // The style sheet must carry no line breaks.
    QVERIFY(!qApp->styleSheet().contains(QLatin1Char('\n')));
    QVERIFY(QFontDatabase().families().contains(QStringLiteral("DejaVu Sans")));
    // A missing file reads as an empty string.
    QCOMPARE(Application::readTextFile(QStringLiteral(":/no/such/file")), QString());
}

// The framework clears the mark that the document's construction set.
void TestShellMainWindow::firstWindowIsShownUntouched()
{
    MainWindow* window = firstWindow();
    QVERIFY(window->host()->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(window->window(), static_cast<QWidget*>(window->host()));
    QVERIFY(!window->isWindowModified());
    // The start window's path counts as a new file.
    QVERIFY(app()->isNewFile(window->windowFilePath()));
    QCOMPARE(app()->activeMainWindow(), static_cast<QWidget*>(window));
}

void TestShellMainWindow::construction()
{
    MainWindow* window = firstWindow();
    QCOMPARE(window->objectName(), QStringLiteral("SpirelleMainWindow"));
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
    auto* container = window->findChild<ScrollRulerView*>(QStringLiteral("mainContainer"));
    QVERIFY(container);
    auto* mainView = qobject_cast<ImageView*>(container->widget());
    QVERIFY(mainView);
    // The main view follows the model's fractal size. Resetting afterwards leaves the default size
    // for later tests.
    QCOMPARE(mainView->size(), window->model()->fractalSize());
    window->model()->setFractalSize(QSize(320, 200));
    QCOMPARE(mainView->size(), QSize(320, 200));
    window->model()->resetFractalSize();

    auto* properties = window->findChild<QDockWidget*>(QStringLiteral("dockProperties"));
    auto* preview = window->findChild<QDockWidget*>(QStringLiteral("dockPreview"));
    QCOMPARE(window->dockWidgetArea(properties), Qt::RightDockWidgetArea);
    QCOMPARE(window->dockWidgetArea(preview), Qt::RightDockWidgetArea);
    // The properties dock can only be closed, not moved or floated.
    QCOMPARE(properties->features(), QDockWidget::DockWidgetClosable);
    auto* previewContainer = window->findChild<FractalViewContainer*>(QStringLiteral("previewContainer"));
    QVERIFY(qobject_cast<ImageView*>(previewContainer->view()));
    QVERIFY(previewContainer->view() != mainView);

    // A fresh document starts as Mandelbrot with exponent 2, in view mode 1, at the default
    // position, with history and rendering on.
    QCOMPARE(window->model()->viewMode(), 1);
    QCOMPARE(window->model()->fractalType().kind, int(FractalType::Mandelbrot));
    QCOMPARE(window->model()->fractalType().integerExponent, 2);
    QVERIFY(window->model()->isDefaultPosition());
    QVERIFY(window->model()->isHistoryEnabled());
    QVERIFY(window->model()->isRenderingEnabled());
    QVERIFY(!window->findChild<QAction*>(QStringLiteral("actionCloseWindow"))->isVisible());
}

void TestShellMainWindow::menusInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("bar") << "menuBar"
        << QStringList{"", "", "", "", "", ""}; // checked by titles below
    QTest::newRow("File") << "menuFile"
        << QStringList{"actionNew", "actionNew_from_Gallery", "actionOpen", "", "-", "actionCloseWindow",
                       "actionSave", "actionSaveAs", "actionRevert_to_Saved", "-", "actionSaveAsImage",
                       "actionGenerateImage", "actionUpload_Image", "-", "actionPageSetup", "actionPrint", "-",
                       "actionQuit"};
    QTest::newRow("Edit") << "menuPosition"
        << QStringList{"actionNavigateBack", "actionNavigateForward", "-", "actionDefaultPosition", "-",
                       "actionCopyImage", "-", "actionFractalType", "-", "actionEditGradient", "-", "actionOptions"};
    QTest::newRow("Presets") << "menuBookmarks"
        << QStringList{"actionLoadBookmark", "actionSaveBookmark", "-", "actionLoadPreset", "actionSavePreset"};
    QTest::newRow("View") << "menuView"
        << QStringList{"actionProperties", "actionJulia_Preview", "actionToggleToolbar", "-", "actionFullScreen"};
    QTest::newRow("Help") << "menuHelp"
        << QStringList{"actionSpirelleHelp", "actionQuickTutorial", "-", "actionExamples", "actionVisit_Web_Gallery",
                       "-", "actionSubscribe_Free_Newsletter", "actionCheck_for_Updates", "-", "actionProductPage",
                       "actionAdditionalProducts", "-", "actionFind_us_on_Facebook", "actionFollow_us_on_Twitter",
                       "actionVelmoraSupport", "actionSendFeedback", "-", "actionAboutSpirelle"};
    QTest::newRow("tool bar") << "toolBar"
        << QStringList{"actionNew", "actionOpen", "actionSave", "actionPrint", "-", "actionDefaultPosition",
                       "actionNavigateBack", "actionNavigateForward", "-", "actionCopyImage", "actionGenerateImage",
                       "-", "actionFractalType", "actionEditGradient", "-", "actionFullScreen"};
}

void TestShellMainWindow::menusInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    MainWindow* window = firstWindow();
    // The menu bar's actions are the menus themselves, so they are compared by title, with their
    // "&" marks still in the texts.
    if (menu == QLatin1String("menuBar")) {
        QStringList titles;
        for (QAction* action : window->menuBar()->actions())
            titles.append(action->text());
        QCOMPARE(titles, (QStringList{"&File", "Edit", "Presets", "&View", "Window", "&Help"}));
        QCOMPARE(window->menuBar()->objectName(), QStringLiteral("menuBar"));
        return;
    }
    QWidget* widget = window->findChild<QWidget*>(menu);
    QVERIFY(widget);
    // Order counts: any inserted, moved or renamed action fails the comparison.
    QCOMPARE(objectNames(widget->actions()), entries);
}

void TestShellMainWindow::iconsHiddenInMenus()
{
    const QStringList hidden{"actionQuit", "actionAboutSpirelle", "actionQuickTutorial", "actionFractalType",
                             "actionEditGradient", "actionDefaultPosition", "actionNavigateBack",
                             "actionNavigateForward", "actionFullScreen", "actionLoadBookmark", "actionSaveBookmark",
                             "actionLoadPreset", "actionSavePreset", "actionCopyImage", "actionNew", "actionOpen",
                             "actionSave", "actionSaveAs", "actionPrint", "actionPageSetup", "actionExamples",
                             "actionGenerateImage"};
    // Every action whose name starts with "action" must hide its menu icon exactly when it is in
    // the list, and show it otherwise.
    for (QAction* action : firstWindow()->findChildren<QAction*>()) {
        if (action->objectName().startsWith(QLatin1String("action")))
            QCOMPARE(!action->isIconVisibleInMenu(), hidden.contains(action->objectName()));
    }
}

// Every action a user can reach does something when triggered, or is
// disabled on purpose.
void TestShellMainWindow::everyActionIsServedOrDisabled()
{
    MainWindow* window = firstWindow();
    // The framework serves these menus once they are about to show.
    emit window->findChild<QMenu*>(QStringLiteral("menuWindow"))->aboutToShow();
    emit window->findChild<QMenu*>(QStringLiteral("menuOpenRecentFiles"))->aboutToShow();

    QStringList idle;
    for (QAction* action : window->findChildren<QAction*>()) {
        const QString name = action->objectName();
        // Disabled or hidden actions are skipped, since they need no receiver.
        if (!name.startsWith(QLatin1String("action")) || !action->isEnabled() || !action->isVisible())
            continue;
        if (name == QLatin1String("actionRecentfiles"))
            continue; // the designer's placeholder, taken out of the menu
        // ActionPeek only makes QObject::receivers public. Any connection to triggered(bool),
        // triggered() or toggled(bool) counts as serving the action.
        auto* peek = static_cast<ActionPeek*>(action);
        if (peek->receivers(SIGNAL(triggered(bool))) + peek->receivers(SIGNAL(triggered()))
                + peek->receivers(SIGNAL(toggled(bool)))
            == 0)
            idle.append(name);
    }
    QVERIFY2(idle.isEmpty(), qPrintable(idle.join(QLatin1String(", "))));
    // actionOptions passes the scan only because it is disabled, which this line requires.
    QVERIFY(!window->findChild<QAction*>(QStringLiteral("actionOptions"))->isEnabled());
}

void TestShellMainWindow::docksFollowTheirActions()
{
    MainWindow* window = firstWindow();
    for (const auto& pair : {qMakePair(QStringLiteral("actionProperties"), QStringLiteral("dockProperties")),
                             qMakePair(QStringLiteral("actionJulia_Preview"), QStringLiteral("dockPreview"))}) {
        auto* action = window->findChild<QAction*>(pair.first);
        auto* dock = window->findChild<QDockWidget*>(pair.second);
        QVERIFY(action->isChecked());
        QVERIFY(dock->isVisible());
        // Each trigger flips the dock's visibility.
        action->trigger();
        QVERIFY(!dock->isVisible());
        action->trigger();
        QVERIFY(dock->isVisible());
        // The dock's own close button unchecks the menu entry.
        dock->close();
        QVERIFY(!action->isChecked());
        action->trigger();
        QVERIFY(dock->isVisible());
        // Triggering again shows the dock and checks the action again.
        QVERIFY(action->isChecked());
    }
}

void TestShellMainWindow::toolbarFollowsItsAction()
{
    MainWindow* window = firstWindow();
    auto* action = window->findChild<QAction*>(QStringLiteral("actionToggleToolbar"));
    auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("toolBar"));
    QVERIFY(toolBar->isVisible());
    QVERIFY(action->isChecked());
    action->trigger();
    QVERIFY(!toolBar->isVisible());
    action->trigger();
    QVERIFY(toolBar->isVisible());
}

void TestShellMainWindow::preferencesReachTheDocument()
{
    MainWindow* window = firstWindow();
    ApplicationData* data = app()->applicationData();
    const QColor background = data->backgroundColor();
    const QSize size = data->defaultSize();
    // Changing the defaults and emitting notifyPreferencesChanged(false) pushes the new background
    // and size into the open document's model.
    data->setBackgroundColor(QColor(Qt::darkRed));
    data->setDefaultSize(QSize(640, 480));
    emit app()->notifyPreferencesChanged(false);
    QCOMPARE(window->model()->backgroundColor(), QColor(Qt::darkRed));
    QCOMPARE(window->model()->fractalSize(), QSize(640, 480));

    ColorSettings changed = window->model()->colorSettings();
    changed.offset += 0.25;
    window->model()->setColorSettings(changed);
    QVERIFY(!window->model()->isDefaultColors());
    // With true, the model's colours return to their defaults. The 0.25 offset shift above only
    // makes them differ first.
    emit app()->notifyPreferencesChanged(true);
    QVERIFY(window->model()->isDefaultColors());

    // The stored preferences are put back and announced, so later tests see the originals.
    data->setBackgroundColor(background);
    data->setDefaultSize(size);
    emit app()->notifyPreferencesChanged(false);
}

void TestShellMainWindow::escapeAndCloseOfTheView()
{
    MainWindow* window = firstWindow();
    QWidget* container = window->findChild<ScrollRulerView*>(QStringLiteral("mainContainer"));
    const Position before = window->model()->position();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The filter consumes Escape and leaves the position as it was; other keys pass through.
    QVERIFY(window->eventFilter(container, &escape));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QVERIFY(!window->eventFilter(container, &other));
    QCOMPARE(window->model()->position(), before);

    // A Close of the view closes the window, which asks first.
    window->setWindowModified(true);
    ModalDialogAnswerer answerer;
    // The answerer presses Cancel on the unsaved-changes question, so the window stays visible.
    answerer.clickButton(QMessageBox::Cancel);
    QCloseEvent close;
    QVERIFY(window->eventFilter(container, &close));
    QVERIFY(answerer.allAnswered());
    QVERIFY(window->isVisible());
    // The mark is cleared so that later closes ask nothing.
    window->setWindowModified(false);
}

void TestShellMainWindow::windowMenuListsTheWindows()
{
    MainWindow* first = firstWindow();
    QPointer<MainWindow> second = newWindow();
    QVERIFY(second);
    QVERIFY(second->host()->isVisible());
    auto* menu = first->findChild<QMenu*>(QStringLiteral("menuWindow"));
    emit menu->aboutToShow();
    emit menu->aboutToShow(); // entries are rebuilt, not added twice

    QStringList entries;
    QAction* checked = nullptr;
    // Only checkable entries stand for windows. The active start window is untitled, so it is
    // listed by the application name, and it is the checked entry.
    for (QAction* action : menu->actions()) {
        if (action->isCheckable()) {
            entries.append(action->text());
            if (action->isChecked())
                checked = action;
        }
    }
    QCOMPARE(entries, (QStringList{"velmora Fractal", "document-1.ypx"}));
    QVERIFY(checked);
    QCOMPARE(checked->text(), QStringLiteral("velmora Fractal"));
    QVERIFY(!menu->findChild<QAction*>(QStringLiteral("actionActivateWindow"), Qt::FindDirectChildrenOnly)
             || !first->findChild<QAction*>(QStringLiteral("actionActivateWindow"))->isVisible());

    // The last entry is the second window, and triggering it activates that window. Minimize from
    // the first window's menu then acts only on the active second window.
    menu->actions().last()->trigger();
    QCOMPARE(app()->activeMainWindow(), static_cast<QWidget*>(second.data()));
    first->findChild<QAction*>(QStringLiteral("actionMinimize"))->trigger();
    QVERIFY(second->host()->windowState() & Qt::WindowMinimized);
    QVERIFY(!(first->host()->windowState() & Qt::WindowMinimized));

    second->host()->close();
    // The QPointer turns null only once the window is actually deleted, which comes after close,
    // so the check waits.
    QTRY_VERIFY(!second);
    // The test ends with only the start window open, as the next tests expect.
    QCOMPARE(app()->mainWindows().size(), 1);
}

// Choosing a recent document asks the window whose menu it was; a new,
// never-saved document never enters the list.
void TestShellMainWindow::recentDocumentGoesToItsOwnWindow()
{
    MainWindow* first = firstWindow();
    QPointer<MainWindow> second = newWindow();
    // A document that reads back, so that opening it asks nothing.
    QTemporaryDir folder;
    const QString spiral = folder.filePath(QStringLiteral("spiral.ypx"));
    // Saving from the second window makes spiral.ypx a document that reads back. The window's path
    // is then set back to the made-up one.
    QVERIFY(second->saveDocument(spiral, 2));
    second->setWindowFilePath(QStringLiteral("/nowhere/document-1.ypx"));
    app()->prependRecentFile(spiral);
    app()->prependRecentFile(QStringLiteral("untitled"));
    // "untitled" and an empty path are offered too, and neither may appear in the menu.
    app()->prependRecentFile(QString());

    auto* menu = first->findChild<QMenu*>(QStringLiteral("menuOpenRecentFiles"));
    emit menu->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
        QVERIFY(action->text() != QLatin1String("untitled"));
        if (action->isVisible() && action->text() == QLatin1String("spiral.ypx"))
            entry = action;
    }
    QVERIFY(entry);
    // The newly created second window is the active one while the menu, which belongs to the first
    // window, is used.
    QCOMPARE(app()->activeMainWindow(), static_cast<QWidget*>(second.data()));
    QSignalSpy requests(app(), &Application::fileOpenRequest);
    entry->trigger();
    // The choice is forwarded once as a fileOpenRequest with the full path. The first window,
    // whose menu it was, becomes active.
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), spiral);
    QCOMPARE(app()->activeMainWindow(), static_cast<QWidget*>(first));

    // A closed saved document goes to the head of the list.
    delete second->host();
    delete second.data();
    emit menu->aboutToShow();
    QStringList visible;
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator() && !action->text().isEmpty())
            visible.append(action->text());
    }
    QCOMPARE(visible.mid(0, 2), (QStringList{"document-1.ypx", "spiral.ypx"}));
}

void TestShellMainWindow::windowsForPaths()
{
    QVERIFY(app()->isNewFile(QString()));
    QVERIFY(app()->isNewFile(QStringLiteral("untitled")));
    QVERIFY(!app()->isNewFile(QStringLiteral("/data/spiral.ypx")));

    // The untouched start window takes the first document.
    firstWindow()->setWindowFilePath(QString());
    firstWindow()->setWindowModified(false);
    bool alreadyOpen = true;
    // The start window has no path and no changes, so it takes a.ypx itself and reports that it
    // wasn't open yet.
    QCOMPARE(app()->newMainWindowWithFilePath(QStringLiteral("/data/a.ypx"), true, &alreadyOpen),
             static_cast<QMainWindow*>(firstWindow()));
    QVERIFY(!alreadyOpen);

    // A window already showing the document is found again.
    firstWindow()->setWindowFilePath(QStringLiteral("/data/a.ypx"));
    // The ".." path resolves to the same file as the window's, so that window is returned and
    // alreadyOpen is set.
    QCOMPARE(app()->newMainWindowWithFilePath(QStringLiteral("/data/../data/a.ypx"), true, &alreadyOpen),
             static_cast<QMainWindow*>(firstWindow()));
    QVERIFY(alreadyOpen);

    // Otherwise a new window comes.
    QPointer<QMainWindow> other = app()->newMainWindowWithFilePath(QStringLiteral("/data/b.ypx"), true, &alreadyOpen);
    QVERIFY(other && other != firstWindow());
    QVERIFY(!alreadyOpen);
    // The extra window is closed through its top-level window and the start window's path is
    // cleared, leaving one untouched window.
    other->window()->close();
    QTRY_VERIFY(!other);
    firstWindow()->setWindowFilePath(QString());
}

void TestShellMainWindow::openDocumentUsesTheStartWindow()
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.ypx"));
    const QString second = folder.filePath(QStringLiteral("second.ypx"));
    // Both files are written from the start window. Its path and modified mark are then reset, so
    // it counts as untouched again.
    QVERIFY(firstWindow()->saveDocument(first, 2));
    QVERIFY(firstWindow()->saveDocument(second, 2));
    firstWindow()->setWindowFilePath(QString());
    firstWindow()->setWindowModified(false);

    // The first document fills the untouched start window, and no window is added.
    app()->openDocument(first);
    QCOMPARE(app()->mainWindows().size(), 1);
    QCOMPARE(firstWindow()->windowFilePath(), first);

    // The start window holds a document now: the next one gets its own.
    app()->openDocument(second);
    QCOMPARE(app()->mainWindows().size(), 2);
    // The newest window is the last entry of mainWindows().
    QPointer<QMainWindow> other = app()->mainWindows().last();
    QCOMPARE(other->windowFilePath(), second);
    QCOMPARE(firstWindow()->windowFilePath(), first);

    other->window()->close();
    QTRY_VERIFY(!other);
    firstWindow()->setWindowFilePath(QString());
}

void TestShellMainWindow::closeWithUnsavedChanges_data()
{
    // The columns are: whether confirmation is wanted, whether the window is modified, which
    // button to press, whether a question is expected, and whether the window should close.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");

    QTest::newRow("cancel keeps the window") << true << true << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("discard closes") << true << true << int(QMessageBox::Discard) << true << true;
    QTest::newRow("unmodified closes at once") << true << false << 0 << false << true;
    QTest::newRow("no confirmation wanted") << false << true << 0 << false << true;
}

void TestShellMainWindow::closeWithUnsavedChanges()
{
    QFETCH(bool, confirm);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);

    ApplicationData* data = app()->applicationData();
    data->setConfirmUnsavedChanges(confirm);
    // The stored window state is cleared so the test can see whether a closing window writes it
    // again.
    data->setValue(QStringLiteral("Window/State"), QVariant());
    QPointer<MainWindow> window = newWindow();
    QPointer<vrn::FramelessWindow> host = window->host();
    window->setWindowModified(modified);

    ModalDialogAnswerer answerer;
    if (asked)
        answerer.clickButton(QMessageBox::StandardButton(answer));
    host->close();
    QVERIFY2(answerer.failure().isEmpty(), qPrintable(answerer.failure()));
    QCOMPARE(answerer.seen().size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(answerer.seen().at(0).text.contains(QLatin1String("document-")));

    if (closes) {
        QTRY_VERIFY(!window);
        QVERIFY(!host);
        // A closing window stores a non-empty window state.
        QVERIFY(data->value(QStringLiteral("Window/State")).toByteArray().size() > 0);
    } else {
        QCoreApplication::processEvents();
        QVERIFY(window);
        QVERIFY(host->isVisible());
        QVERIFY(window->isVisible());
        // The window was kept, so its mark is cleared and the second close goes through without
        // asking.
        window->setWindowModified(false);
        host->close();
        QTRY_VERIFY(!window);
    }
    // Confirmation is switched back on for the tests that follow.
    data->setConfirmUnsavedChanges(true);
}

void TestShellMainWindow::hostPlacement()
{
    MainWindow* window = firstWindow();
    QSettings* settings = app()->settings();
    window->host()->showNormalWindow();

    settings->setValue(QStringLiteral("Window/isMaximized"), false);
    settings->setValue(QStringLiteral("Window/Geometry"), QRect(30, 40, 1100, 780));
    placeMainWindowHost(window, settings);
    // The stored rectangle goes to the host; the main window inside it gets a different geometry.
    QCOMPARE(window->host()->geometry(), QRect(30, 40, 1100, 780));
    QVERIFY(window->geometry() != QRect(30, 40, 1100, 780));

    // Without a stored geometry the host keeps its own.
    settings->remove(QStringLiteral("Window/Geometry"));
    const QRect before = window->host()->geometry();
    placeMainWindowHost(window, settings);
    QCOMPARE(window->host()->geometry(), before);

    settings->remove(QStringLiteral("Window/isMaximized"));
    placeMainWindowHost(window, settings);
    // Without Window/isMaximized stored, the host becomes maximized. This does not happen at once,
    // only after events have been processed.
    QVERIFY(!window->host()->isMaximizedWindow());
    QTRY_VERIFY(window->host()->isMaximizedWindow());
}

// Last: the event loop ends here.
void TestShellMainWindow::escapingExceptionEndsTheLoopOnce()
{
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // The first throwing event ends the loop with -1. Afterwards exactly one exception is expected
    // to be pending.
    QCOMPARE(QCoreApplication::exec(), -1);
    QVERIFY_EXCEPTION_THROWN(app()->rethrowPendingException(), std::runtime_error);
    app()->rethrowPendingException(); // nothing pending any more
}

int main(int argc, char** argv)
{
    // The environment is prepared before any Qt object exists.
    TestApplication::prepareEnvironment();
    registerFractalMetaTypes();
    {
        // Agreement accepted, newsletter subscribed: the start-up asks nothing.
        QSettings seed(kelm::iniSettingsFormat(), QSettings::UserScope, QStringLiteral("velmora"),
                       QStringLiteral("velmora Fractal"));
        // The seed writes the file the application will read, under the same organisation and
        // application names. Its scope ends before the Application is created.
        seed.setValue(QStringLiteral("/general/HasLicenseAccepted"), QStringLiteral(SPIRELLE_VERSION));
        seed.setValue(QStringLiteral("/general/HasSubscribed"), true);
    }
    int applicationArgc = 1; // the test's own arguments are no documents
    Application application(applicationArgc, argv);
    // Assuming 96 DPI keeps sizes independent of the screen.
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestShellMainWindow test;
    // QTest still sees the full arguments, so its command-line options apply.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellmainwindow.moc"
