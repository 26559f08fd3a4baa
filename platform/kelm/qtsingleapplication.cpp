/*
 * Runs a multi-window application. Every main window comes from the subclass's createMainWindow
 * via makeMainWindow, which tracks it in a guarded list. The active window follows focus, menu
 * choices and open requests, so fileOpenRequest reaches the intended window. A main window may sit
 * inside a host window, whose close the application filters so the inner window can refuse, and
 * host and window are deleted together on shutdown. Command-line paths are collected in the
 * constructor and opened by a zero-delay timer after initServices shows the first window, while
 * the Recent Documents and Window menus are set up lazily from their aboutToShow signals.
 */
#include "qtsingleapplication.h"

#include "inisettingsformat.h"

#include "helpmanager.h"
#include "proxyservice.h"
#include "recentfilehandler.h"
#include "updateservice.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QSettings>
#include <QTimer>

namespace kelm {

namespace {

const char* const servedWindowMenu = "kelmServedWindowMenu";
const char* const windowEntry = "kelmWindowEntry";

// The paths on the command line: every argument that is not an option. The
// interface language option takes a value of its own.
QStringList fileArguments(const QStringList& arguments)
{
    QStringList paths;
    // Index 0 is the program itself.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-lang")) {
            // Skips the option's value, so "-lang de doc.txt" yields only doc.txt; a trailing
            // "-lang" simply ends the loop.
            ++i;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        // Resolved against the launch directory now, so later comparisons with open windows' paths
        // match.
        paths.append(QFileInfo(argument).absoluteFilePath());
    }
    return paths;
}

bool hasSlot(const QObject* object, const char* signature)
{
    // indexOfSlot takes a plain normalized signature with no SIGNAL or SLOT prefix, which is why
    // the request table stores a separate plain form.
    return object->metaObject()->indexOfSlot(signature) >= 0;
}

bool hasMethod(const QObject* object, const char* signature)
{
    return object->metaObject()->indexOfMethod(signature) >= 0;
}

} // namespace

QtSingleApplication::QtSingleApplication(int& argc, char** argv, bool handleFileArguments,
                                         const QString& preferencesFolder)
    : QApplication(argc, argv)
{
    Q_UNUSED(preferencesFolder)
    if (applicationVersion().isEmpty())
        setApplicationVersion(QStringLiteral(KELM_APPLICATION_VERSION));
    if (handleFileArguments)
        m_fileArguments = fileArguments(arguments());
    connect(this, &QApplication::focusChanged, this, &QtSingleApplication::onFocusChanged);
    // Tears the windows down when the event loop ends, while the application object still exists.
    connect(this, &QCoreApplication::aboutToQuit, this, &QtSingleApplication::destroyMainWindows);
}

QtSingleApplication::~QtSingleApplication()
{
    // Covers runs that never entered the event loop; with no windows left it does nothing.
    destroyMainWindows();
    if (m_settings)
        m_settings->sync();
}

QSettings* QtSingleApplication::settings()
{
    if (!m_settings) {
        // Created on first call, so the organisation and application names must be set before
        // then. The application is its parent.
        m_settings = new QSettings(iniSettingsFormat(), QSettings::UserScope,
                                   organizationName(), applicationName(), this);
    }
    return m_settings;
}

void QtSingleApplication::initServices(QSettings* settings, bool automaticUpdateChecks,
                                       bool checkForUpdatesNow)
{
    vrn::ProxyService::instance()->init(settings);
    vrn::UpdateService::instance()->init(settings);
    if (automaticUpdateChecks)
        vrn::UpdateService::instance()->checkForUpdatesInBackground();

    // The help manager only asks; the program shows what it has slots for.
    const struct {
        const char* signal;
        const char* slotSignature;
        const char* slot;
    } requests[] = {
        {SIGNAL(requestCheckForUpdates()), "checkForUpdates()", SLOT(checkForUpdates())},
        {SIGNAL(requestAboutDialog()), "onShowAbout()", SLOT(onShowAbout())},
        {SIGNAL(requestHelpDialog()), "onShowHelp()", SLOT(onShowHelp())},
        {SIGNAL(requestPreferencesDialog()), "onShowPreferences()", SLOT(onShowPreferences())},
        {SIGNAL(requestSubscribeNewsletter()), "onSubscribeNewsletter()", SLOT(onSubscribeNewsletter())},
    };
    vrn::HelpManager* help = vrn::HelpManager::instance();
    for (const auto& request : requests) {
        // A request whose slot this object lacks is left unconnected and simply does nothing.
        // checkForUpdates is a slot of this class, so that request is always wired.
        // UniqueConnection prevents double connections if initServices runs again.
        if (hasSlot(this, request.slotSignature))
            connect(help, request.signal, this, request.slot, Qt::UniqueConnection);
    }

    if (QMainWindow* window = makeMainWindow())
        window->show();
    if (checkForUpdatesNow)
        checkForUpdates();
    if (!m_fileArguments.isEmpty())
        QTimer::singleShot(0, this, &QtSingleApplication::requestFileArguments);
}

bool QtSingleApplication::isNewFile(const QString& path)
{
    return path.isEmpty() || QFileInfo(path).isRelative();
}

QMainWindow* QtSingleApplication::newMainWindowWithFilePath(const QString& path, bool reuseUntouched,
                                                            bool* alreadyOpen)
{
    if (alreadyOpen)
        *alreadyOpen = false;
    // Compares absolute paths, so "doc.txt" and "./doc.txt" from the same directory match.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    const QList<QMainWindow*> windows = mainWindows();
    for (QMainWindow* window : windows) {
        const QString shown = window->windowFilePath();
        // Untitled windows are skipped so their relative title cannot match a file of that name in
        // the current directory.
        if (!isNewFile(shown) && QFileInfo(shown).absoluteFilePath() == wanted) {
            if (alreadyOpen)
                *alreadyOpen = true;
            m_activeMainWindow = window;
            return window;
        }
    }
    if (reuseUntouched) {
        for (QMainWindow* window : windows) {
            // makeMainWindow clears the modified flag at creation, so only untitled windows the
            // user has not edited are reused.
            if (isNewFile(window->windowFilePath()) && !window->isWindowModified()) {
                m_activeMainWindow = window;
                return window;
            }
        }
    }
    QMainWindow* window = makeMainWindow();
    if (window) {
        window->show();
        m_activeMainWindow = window;
    }
    return window;
}

QWidget* QtSingleApplication::mainWindow() const
{
    const QList<QMainWindow*> windows = mainWindows();
    // Returns the first surviving window in creation order.
    return windows.isEmpty() ? nullptr : windows.first();
}

QWidget* QtSingleApplication::activeMainWindow() const
{
    // A destroyed active window reads as null through its QPointer, so the first window is used
    // instead.
    if (m_activeMainWindow)
        return m_activeMainWindow;
    return mainWindow();
}

QList<QMainWindow*> QtSingleApplication::mainWindows() const
{
    QList<QMainWindow*> windows;
    // Deleted windows remain as null QPointers until onMainWindowDestroyed removes them, so they
    // are filtered out here.
    for (const QPointer<QMainWindow>& window : m_mainWindows) {
        if (window)
            windows.append(window);
    }
    return windows;
}

void QtSingleApplication::prependRecentFile(const QString& path)
{
    if (isNewFile(path))
        return;
    // The handler's actions belong to its parent; this one is never shown.
    if (!m_recentFiles)
        m_recentFiles = new vrn::RecentFileHandler(this);
    m_recentFiles->prependRecentFile(path);
}

QString QtSingleApplication::appName()
{
    return QCoreApplication::applicationName();
}

void QtSingleApplication::setOrganizationDomain(const QString& domain)
{
    QCoreApplication::setOrganizationDomain(domain);
}

int QtSingleApplication::exec()
{
    return QApplication::exec();
}

void QtSingleApplication::checkForUpdates()
{
    vrn::UpdateService::instance()->checkForUpdates(false, activeMainWindow());
}

void QtSingleApplication::aboutToShowRecentFilesMenu()
{
    // sender() is the menu whose aboutToShow is connected here; a direct call has no menu and
    // returns.
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu)
        return;
    // A handler that is a direct child marks the menu as already populated, so later openings only
    // revalidate its entries.
    auto* handler = menu->findChild<vrn::RecentFileHandler*>(QString(), Qt::FindDirectChildrenOnly);
    if (handler) {
        QMetaObject::invokeMethod(handler, "validateActions");
        return;
    }
    // The menu's designer placeholder gives way to the list.
    for (QAction* action : menu->actions()) {
        // Separators are kept; only actions with empty text are dropped.
        if (!action->isSeparator() && action->text().isEmpty())
            menu->removeAction(action);
    }
    handler = new vrn::RecentFileHandler(menu);
    handler->populateRecentFilesMenu(menu);
    // Opens in the window that owns this menu, not whichever window was last active.
    connect(handler, &vrn::RecentFileHandler::notifyOpenRecentFile, this,
            [this, menu](const QString& path) { requestFileOpen(mainWindowOf(menu), path); });
}

void QtSingleApplication::aboutToShowWindowMenu()
{
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu)
        return;
    // The property marks menus whose fixed actions are already connected, so reopening the menu
    // does not connect them twice.
    if (!menu->property(servedWindowMenu).toBool()) {
        menu->setProperty(servedWindowMenu, true);
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("actionMinimize"))
                connect(action, &QAction::triggered, this, &QtSingleApplication::minimizeActiveWindow);
            else if (name == QLatin1String("actionZoom"))
                connect(action, &QAction::triggered, this, &QtSingleApplication::zoomActiveWindow);
            else if (name == QLatin1String("actionBringAllToFront"))
                connect(action, &QAction::triggered, this, &QtSingleApplication::bringAllToFront);
            else if (name == QLatin1String("actionActivateWindow"))
                action->setVisible(false); // stands for the list of windows below
        }
    }
    // Entries from the previous opening are deleted and rebuilt, so the list reflects windows
    // opened or closed since. Deleting a QAction removes it from the menu.
    for (QAction* action : menu->actions()) {
        if (action->property(windowEntry).toBool())
            delete action;
    }
    const QMainWindow* own = mainWindowOf(menu);
    for (QMainWindow* window : mainWindows()) {
        const QString path = window->windowFilePath();
        // Untitled windows are listed under the application name.
        const QString title = path.isEmpty() ? appName() : QFileInfo(path).fileName();
        auto* action = new QAction(title, menu);
        action->setProperty(windowEntry, true);
        action->setCheckable(true);
        // Only the entry for the window owning this menu is checked.
        action->setChecked(window == own);
        // The QPointer capture makes the entry do nothing if its window is gone by the time it is
        // chosen.
        connect(action, &QAction::triggered, this, [this, window = QPointer<QMainWindow>(window)]() {
            if (!window)
                return;
            // window() reaches the host of an embedded main window, so the whole host is restored
            // and raised.
            QWidget* host = window->window();
            if (host->isMinimized())
                host->showNormal();
            host->raise();
            host->activateWindow();
            m_activeMainWindow = window;
        });
        menu->addAction(action);
    }
}

void QtSingleApplication::minimizeActiveWindow()
{
    if (QWidget* window = activeMainWindow())
        window->window()->showMinimized();
}

// A frameless host keeps its own maximised state; other windows use the
// system's.
void QtSingleApplication::zoomActiveWindow()
{
    QWidget* window = activeMainWindow();
    if (!window)
        return;
    QWidget* host = window->window();
    // Both methods are looked up by name, so a host that provides them needs no common base class,
    // and its own maximised state decides the toggle.
    if (hasMethod(host, "isMaximizedWindow()") && hasMethod(host, "setFullScreen(bool)")) {
        bool maximized = false;
        QMetaObject::invokeMethod(host, "isMaximizedWindow", Q_RETURN_ARG(bool, maximized));
        QMetaObject::invokeMethod(host, "setFullScreen", Q_ARG(bool, !maximized));
    } else if (host->isMaximized()) {
        host->showNormal();
    } else {
        host->showMaximized();
    }
}

void QtSingleApplication::bringAllToFront()
{
    // Raises every window and then the active one last, so it ends on top with focus.
    for (QMainWindow* window : mainWindows())
        window->window()->raise();
    if (QWidget* active = activeMainWindow()) {
        active->window()->raise();
        active->window()->activateWindow();
    }
}

// A frameless host does not pass its close on to the main window inside it:
// the main window decides (it may ask about unsaved changes), and a main
// window that accepted goes away with its host (which releases its content
// rather than deleting it).
bool QtSingleApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        for (QMainWindow* window : mainWindows()) {
            QWidget* host = window->window();
            // The filter only matters for hosts of embedded windows; a top-level main window
            // handles its own close through WA_DeleteOnClose.
            if (host != watched || host == window)
                continue;
            // close() sends the main window its own close event. If it refuses, the host's close
            // is ignored and the event is consumed.
            if (!window->close()) {
                event->ignore();
                return true;
            }
            // deleteLater lets the current event finish before host and window go.
            host->deleteLater();
            window->deleteLater();
            break;
        }
    }
    return QApplication::eventFilter(watched, event);
}

void QtSingleApplication::onFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old)
    if (QMainWindow* window = mainWindowOf(now))
        m_activeMainWindow = window;
}

void QtSingleApplication::onMainWindowDestroyed(QObject* window)
{
    // Walks backwards so removeAt does not shift unvisited entries, and also drops any entries
    // already nulled.
    for (int i = m_mainWindows.size() - 1; i >= 0; --i) {
        if (!m_mainWindows.at(i) || static_cast<QObject*>(m_mainWindows.at(i).data()) == window)
            m_mainWindows.removeAt(i);
    }
}

// Every main window goes (with its host) before the program's own clean-up.
void QtSingleApplication::destroyMainWindows()
{
    const QList<QMainWindow*> windows = mainWindows();
    for (QMainWindow* window : windows) {
        // The guard tells whether deleting the host already deleted the main window as its child;
        // deleting the resulting null pointer then does nothing.
        QPointer<QMainWindow> guard(window);
        QWidget* host = window->window();
        delete host;
        delete guard.data();
    }
    m_mainWindows.clear();
}

void QtSingleApplication::requestFileArguments()
{
    // Copied and cleared first, so a re-entrant call finds nothing left to open.
    const QStringList paths = m_fileArguments;
    m_fileArguments.clear();
    for (const QString& path : paths) {
        bool alreadyOpen = false;
        // For "a.txt b.txt", a.txt goes into the untouched window initServices created and b.txt
        // gets a new window.
        QMainWindow* window = newMainWindowWithFilePath(path, true, &alreadyOpen);
        // A document that is already shown is only activated, not loaded again.
        if (window && !alreadyOpen)
            requestFileOpen(window, path);
    }
}

QMainWindow* QtSingleApplication::makeMainWindow()
{
    QMainWindow* window = createMainWindow();
    if (!window)
        return nullptr;
    m_mainWindows.append(window);
    connect(window, &QObject::destroyed, this, &QtSingleApplication::onMainWindowDestroyed);
    // A fresh window counts as untouched, so newMainWindowWithFilePath may reuse it.
    window->setWindowModified(false);
    // A top-level main window is deleted when closed. An embedded one's host is filtered instead,
    // so the host's close first asks the main window.
    if (window->isWindow())
        window->setAttribute(Qt::WA_DeleteOnClose);
    else
        window->window()->installEventFilter(this);
    // The first window stays active until focus or a request moves it.
    if (!m_activeMainWindow)
        m_activeMainWindow = window;
    return window;
}

QMainWindow* QtSingleApplication::mainWindowOf(const QObject* object) const
{
    const QList<QMainWindow*> windows = mainWindows();
    // Menus and dialogs are windows of their own but children of their main
    // window.
    for (const QObject* ancestor = object; ancestor; ancestor = ancestor->parent()) {
        for (QMainWindow* window : windows) {
            // Matching the host also maps widgets of the host that lie outside the main window,
            // such as its title bar, to that window.
            if (ancestor == window || ancestor == window->window())
                return window;
        }
    }
    return nullptr;
}

// A request is addressed to one window: it becomes the active main window,
// which is the one that answers fileOpenRequest.
void QtSingleApplication::requestFileOpen(QMainWindow* window, const QString& path)
{
    if (!window)
        return;
    // Set before emitting, because the request is answered by whichever window is active.
    m_activeMainWindow = window;
    emit fileOpenRequest(path);
}

} // namespace kelm
