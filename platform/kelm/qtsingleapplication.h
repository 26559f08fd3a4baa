#pragma once

#include "kelm_export.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>

class QMainWindow;
class QMenu;
class QSettings;

namespace vrn {
class RecentFileHandler;
}

namespace kelm {

// The application object of a program built on the framework. It owns the
// run's one settings store, which every library reaches by calling settings()
// on the running instance by name, makes every main window through the
// program's factory, keeps the recent-file list and serves the Recent
// Documents and Window menus of the main windows.
class KELM_EXPORT QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    // handleFileArguments: paths given on the command line become file-open
    // requests once the first main window is shown. preferencesFolder names
    // the folder a host keeps its preferences in on systems that use one; on
    // this platform the store lives in the user's configuration folder.
    QtSingleApplication(int& argc, char** argv, bool handleFileArguments,
                        const QString& preferencesFolder);
    ~QtSingleApplication() override;

    // The run's settings store (an INI file, see inisettingsformat.h), created
    // on first use after the organisation and application names are set;
    // never null.
    Q_INVOKABLE virtual QSettings* settings();

    // The program's main-window factory; every main window comes from here.
    virtual QMainWindow* createMainWindow() = 0;

    // Starts the proxy and update services on the settings, connects the help
    // manager's requests to this object's slots and creates and shows the
    // first main window. Called once after construction.
    virtual void initServices(QSettings* settings, bool automaticUpdateChecks,
                              bool checkForUpdatesNow);

    // True when the path names a document that was never saved (an empty or
    // relative name such as a new document's title).
    virtual bool isNewFile(const QString& path);

    // A main window for the document at path: the window that already shows
    // it (*alreadyOpen is then true), else, when reuseUntouched is set, an
    // untitled window the user has not changed, else a new shown window. The
    // window returned becomes the active main window.
    virtual QMainWindow* newMainWindowWithFilePath(const QString& path, bool reuseUntouched,
                                                   bool* alreadyOpen);

    QWidget* mainWindow() const;
    QWidget* activeMainWindow() const;
    QList<QMainWindow*> mainWindows() const;

    // Puts a saved document at the head of the recent-file list.
    void prependRecentFile(const QString& path);

    static QString appName();
    static void setOrganizationDomain(const QString& domain);

    static int exec();

signals:
    // Asks the active main window to load the document at the path.
    void fileOpenRequest(QString path);

public slots:
    void checkForUpdates();
    void aboutToShowRecentFilesMenu();
    void aboutToShowWindowMenu();
    void minimizeActiveWindow();
    void zoomActiveWindow();
    void bringAllToFront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    // Deletes every main window with its host; runs when the event loop ends
    // and again from the destructor.
    void destroyMainWindows();

private slots:
    void onFocusChanged(QWidget* old, QWidget* now);
    void onMainWindowDestroyed(QObject* window);
    void requestFileArguments();

private:
    QMainWindow* makeMainWindow();
    QMainWindow* mainWindowOf(const QObject* object) const;
    void requestFileOpen(QMainWindow* window, const QString& path);

    QSettings* m_settings = nullptr;
    vrn::RecentFileHandler* m_recentFiles = nullptr;
    QList<QPointer<QMainWindow>> m_mainWindows;
    QPointer<QMainWindow> m_activeMainWindow;
    QStringList m_fileArguments;
};

} // namespace kelm
