/*
 * Sets up the program's single application object and the services that live for the whole run.
 * The constructor names the organisation and application, then loads the user data from the
 * settings. It then installs the icon, font, translations and style sheet, creates the task pool,
 * checks the end-user agreement, and offers the subscription dialog if the agreement is accepted.
 * The destructor undoes this in reverse order: main windows first, then the task pool, then the
 * saved and deleted application data, then the translations instance. notify() and
 * rethrowPendingException() work as a pair to carry the first exception that escapes an event
 * handler out of the event loop.
 */
#include "application.h"

#include "applicationdata.h"
#include "i18n.h"
#include "mainwindow.h"
#include "taskmanager.h"

#include "aboutdialog.h"
#include "euladialog.h"
#include "fileutils.h"
#include "helpmanager.h"
#include "subscriptiondialog.h"

#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QProcess>
#include <QSettings>
#include <QTextStream>

namespace {

// Settings key that holds the application version whose agreement was last accepted;
// verifyLicense() compares it with applicationVersion().
const char* const licenseKey = "/general/HasLicenseAccepted";

} // namespace

Application::Application(int& argc, char** argv)
    : kelm::QtSingleApplication(argc, argv, true, QStringLiteral("/Library/Preferences"))
{
    // These names are set before settings() is first read below, so everything it opens sees the
    // final organisation and application names.
    setOrganizationName(QStringLiteral("velmora"));
    setOrganizationDomain(QStringLiteral(SPIRELLE_ORGANIZATION_DOMAIN));
    setApplicationName(QStringLiteral("velmora Fractal"));

    // The data must be loaded before installTranslations(), which asks it for the interface
    // language.
    m_applicationData = new ApplicationData(settings());
    m_applicationData->load();

    setApplicationIcon();
    QFontDatabase::addApplicationFont(QStringLiteral(":/styles/Textile.ttf"));
    installTranslations();
    setStyleSheet(readTextFile(QStringLiteral(":/styles/dark_style.css")));

    // The pool is owned here and deleted in the destructor, after the main windows that hold its
    // tasks.
    m_taskManager = new TaskManager;

    // A declined agreement only clears m_licenseAccepted; the constructor still runs to its end.
    // When the stored version already matches, verifyLicense() shows nothing and the flag keeps
    // its default of true, so the subscription dialog is offered on every start of an accepted
    // version.
    verifyLicense();
    if (m_licenseAccepted)
        vrn::SubscriptionDialog::showDialog(false, nullptr, true);
}

// The main windows go first: their documents hold tasks of the pool.
Application::~Application()
{
    destroyMainWindows();
    delete m_taskManager;
    m_taskManager = nullptr;
    // Saved only here, after the windows have closed, so the data includes what their close events
    // wrote, such as window geometry and state.
    m_applicationData->save();
    delete m_applicationData;
    m_applicationData = nullptr;
    vrn::I18NSupport::registerInstance(nullptr); // deletes the program's I18N
}

Application* Application::instance()
{
    // Null when no application object exists or when it is not an Application.
    return qobject_cast<Application*>(QCoreApplication::instance());
}

TaskManager* Application::taskManager() const
{
    return m_taskManager;
}

ApplicationData* Application::applicationData() const
{
    return m_applicationData;
}

void Application::startServices()
{
    // Qt::UniqueConnection keeps a second call from connecting the update check twice.
    initServices(m_applicationData->settings(), true, false);
    connect(vrn::HelpManager::instance(), SIGNAL(requestCheckForUpdates()), this,
            SLOT(checkForUpdates()), Qt::UniqueConnection);
}

QMainWindow* Application::createMainWindow()
{
    // Each window the framework asks for is a MainWindow; openDocument() relies on this for its
    // cast.
    return new MainWindow;
}

QString Application::readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    // simplified() turns every run of whitespace, including newlines, into a single space and
    // trims both ends. For example, "a {\n  color: red;\n}" becomes "a { color: red; }". A file
    // that cannot be opened gives an empty string, so the style sheet is then empty.
    return stream.readAll().simplified();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return kelm::QtSingleApplication::notify(receiver, event);
    } catch (...) {
        // Only the first escaping exception is kept, and exit(-1) ends the event loop with -1.
        // Later exceptions, for example those thrown while the loop is shutting down, are
        // swallowed, and the event counts as not handled.
        if (!m_pendingException) {
            m_pendingException = std::current_exception();
            exit(-1);
        }
    }
    return false;
}

void Application::rethrowPendingException()
{
    if (m_pendingException) {
        // The member is cleared through a local copy before rethrowing, because nothing after
        // rethrow_exception runs; a second call then does nothing.
        std::exception_ptr pending = m_pendingException;
        m_pendingException = nullptr;
        std::rethrow_exception(pending);
    }
}

void Application::openDocument(QString path)
{
    // When the framework returns null or a window of another type, nothing is loaded.
    if (auto* window = qobject_cast<MainWindow*>(newMainWindowWithFilePath(path, true, nullptr)))
        window->loadDocument(path);
}

void Application::onShowAbout()
{
    // A modal dialog over the active main window; exec() blocks until the dialog closes.
    vrn::AboutDialog dialog(activeMainWindow(), Qt::WindowFlags(), true);
    dialog.setFullProductName(applicationName());
    dialog.setProductVersion(applicationVersion());
    dialog.setProductPicture(QIcon(QStringLiteral(":/productinfo/spirelle_about.jpg")));
    dialog.setCreditsPath(QStringLiteral(":/productinfo/Credits.html"));
    dialog.setAcknowledgementsFileName(QStringLiteral("Legal/Acknowledgements.pdf"));
    dialog.setCopyrightYears(QStringLiteral(SPIRELLE_COPYRIGHT_YEARS));
    dialog.exec();
}

void Application::onShowHelp()
{
    QProcess::startDetached(vrn::FileUtils::resourceWithName(QStringLiteral("WinHelp.exe")),
                            QStringList());
}

void Application::onSubscribeNewsletter()
{
    vrn::SubscriptionDialog::showDialog(true, activeMainWindow(), true);
}

void Application::shouldAcceptLicense(bool& flag)
{
    // Cleared first, so any way of closing the dialog other than Accepted counts as declined.
    flag = false;
    const QString language = settings()->value(QStringLiteral("Language"), QStringLiteral("en")).toString();
    // Only "de" preselects the German text; any other stored language, such as "fr", preselects
    // English.
    const bool german = language == QLatin1String("de");
    vrn::EulaDialog dialog(nullptr, true);
    dialog.setLicenseFile(tr("English"), QStringLiteral(":/Legal/velmoraEula_en.html"), !german);
    dialog.setLicenseFile(tr("German"), QStringLiteral(":/Legal/velmoraEula_de.html"), german);
    flag = dialog.exec() == QDialog::Accepted;
}

// Each icon file serves the normal mode and the off state; the file named
// "-24" is drawn for 22 x 22.
void Application::setApplicationIcon()
{
    const struct {
        const char* path;
        int size;
    } files[] = {
        {":/icons/spirelle-16.png", 16},
        {":/icons/spirelle-24.png", 22},
        {":/icons/spirelle-32.png", 32},
        {":/icons/spirelle-48.png", 48},
    };
    QIcon icon;
    for (const auto& file : files)
        icon.addFile(QLatin1String(file.path), QSize(file.size, file.size), QIcon::Normal, QIcon::Off);
    // Applies to every window of the application, including the main windows' frameless hosts.
    setWindowIcon(icon);
}

void Application::installTranslations()
{
    // The application takes the new instance; the destructor's registerInstance(nullptr) deletes
    // it.
    vrn::I18NSupport::registerInstance(new I18N);
    QString language = m_applicationData->uiLanguage();
    // An empty interface language means none was chosen, and English is used.
    if (language.isEmpty())
        language = QStringLiteral("en");
    // The language must be set before init() installs the catalogues.
    vrn::I18NSupport::instance()->setSystemLanguage(language);
    vrn::I18NSupport::instance()->init();
}

// Each new version of the program asks again. A declined agreement ends the
// program: the program body sees isLicenseAccepted() false and returns -1
// through the normal clean-up, with the worker threads stopped.
void Application::verifyLicense()
{
    // The default "NotAccepted" applies when the key is absent. For example, a stored "2.1"
    // against version "2.2" shows the agreement again.
    const QString accepted = settings()->value(QLatin1String(licenseKey), QStringLiteral("NotAccepted")).toString();
    if (accepted == applicationVersion())
        return;
    // The true value is only a placeholder; shouldAcceptLicense() sets the flag false before it
    // shows the dialog.
    bool flag = true;
    shouldAcceptLicense(flag);
    m_licenseAccepted = flag;
    // The version is stored only on acceptance, so a declined start asks again on the next run.
    if (flag)
        settings()->setValue(QLatin1String(licenseKey), applicationVersion());
}
