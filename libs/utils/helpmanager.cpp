/*
 * Keeps the web and mail addresses that the help features open, and builds the Help menu. The
 * constructor's init call fills each address from application settings or built-in defaults. It
 * takes the update file name from a global config file or from the application name. Last, it lets
 * a distributor.info file in the resource folder override entries. Menu commands are registered
 * with a command storage, the one passed in or the shared one. Their slots either emit a request
 * signal for the host or open an address with the desktop's default handler, and one shared
 * instance is reached through instance and can be swapped with registerInstance.
 */
#include "helpmanager.h"

#include "applicationsettings.h"
#include "commandstorage.h"
#include "fileutils.h"
#include "updateservice.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QUrl>

// Path of a global INI file that init reads for the update file name; when empty, no such file is
// consulted.
QString VRN_GlobalConfigPath;

namespace vrn {

// Shared instance, made on first use by instance or set by registerInstance; the destructor of the
// instance it points to clears it.
HelpManager* HelpManager::s_ManagerInstance = nullptr;

// Settings keys read by configured; each pairs with a Default* value below, used when the key or
// the settings are absent.
const char* const HelpManager::WebHostKey = "/help/webHost";
const char* const HelpManager::InfoHostKey = "/help/infoHost";
const char* const HelpManager::FacebookURLKey = "/help/facebookURL";
const char* const HelpManager::TwitterURLKey = "/help/twitterURL";
const char* const HelpManager::FeedbackMailAddressKey = "/help/feedbackMailAddress";
const char* const HelpManager::DefaultWebHost = "www.velmora.com";
const char* const HelpManager::DefaultInfoHost = "info.velmora.com";
const char* const HelpManager::DefaultFacebookURL = "https://www.facebook.com/velmora";
const char* const HelpManager::DefaultTwitterURL = "https://twitter.com/velmora";
const char* const HelpManager::DefaultFeedbackMailAddress = "feedback@velmora.com";

namespace {

// Without application settings, or without the key, the built-in default is returned.
QString configured(const char* key, const char* defaultValue)
{
    const QSettings* settings = applicationSettings();
    if (!settings)
        return QString::fromLatin1(defaultValue);
    return settings->value(QLatin1String(key), QString::fromLatin1(defaultValue)).toString();
}

// A distributor may point the addresses at its own pages, but only at pages
// and mail addresses: a value that would make the system open anything else
// (a local file, a program's own URL scheme) keeps the built-in address.
bool isAcceptedAddress(const QString& value)
{
    // The scheme is compared lowercased, so "HTTPS:" passes; a bare host name with no scheme gives
    // an empty scheme and is rejected.
    const QString scheme = QUrl(value, QUrl::TolerantMode).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto");
}

void openAddress(const QString& address)
{
    // An empty address, e.g. one cleared through a setter, opens nothing.
    if (address.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace

HelpManager::HelpManager()
    : HelpManager(nullptr)
{
}

HelpManager::HelpManager(CommandStorage* storage)
    : QObject(nullptr)
    , m_storage(storage)
{
    // Addresses are filled at construction, so settings changed later take effect only for a new
    // instance.
    init();
}

HelpManager::~HelpManager()
{
    if (s_ManagerInstance == this)
        s_ManagerInstance = nullptr;
}

HelpManager* HelpManager::instance()
{
    if (!s_ManagerInstance)
        s_ManagerInstance = new HelpManager;
    return s_ManagerInstance;
}

// Takes ownership: a different previous instance is deleted before the new one is stored, and
// passing the current instance again deletes nothing. Passing null deletes the current one and
// leaves instance to create a fresh one on the next call.
void HelpManager::registerInstance(HelpManager* manager)
{
    if (s_ManagerInstance && s_ManagerInstance != manager)
        delete s_ManagerInstance;
    s_ManagerInstance = manager;
}

QString HelpManager::appName() const
{
    return QCoreApplication::applicationName();
}

void HelpManager::init()
{
    QString name = appName();
    const QString webHost = configured(WebHostKey, DefaultWebHost);
    const QString infoHost = QStringLiteral("http://") + configured(InfoHostKey, DefaultInfoHost);

    m_webSite = webHost;
    m_webURL = QStringLiteral("http://") + webHost;
    m_supportURL = infoHost + QStringLiteral("/en/velmora/support.html");
    m_tutorialsURL = infoHost + QStringLiteral("/en/velmora/tutorials.html");
    m_productsFeedURL = infoHost + QStringLiteral("/feed/products_win.html");
    m_facebookURL = configured(FacebookURLKey, DefaultFacebookURL);
    m_twitterURL = configured(TwitterURLKey, DefaultTwitterURL);
    // The subject carries the application name, e.g. "Feedback about Photo Tool".
    m_feedbackMailURL = QStringLiteral("mailto:") + configured(FeedbackMailAddressKey, DefaultFeedbackMailAddress)
        + QStringLiteral("?subject=Feedback about %1").arg(name);

    // Page names use the application name lowercased, with spaces as underscores, e.g. "Photo
    // Tool" gives "photo_tool".
    const QString fileName = name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
    m_productURL = infoHost + QStringLiteral("/en/software/%1_win.html").arg(fileName);
    m_faqsPageURL = infoHost + QStringLiteral("/en/software/%1FAQ.html").arg(fileName);
    m_padFileBaseURL = infoHost + QStringLiteral("/files");

    m_padFile.clear();
    if (!VRN_GlobalConfigPath.isEmpty())
        m_padFile = QSettings(VRN_GlobalConfigPath, QSettings::IniFormat).value(QStringLiteral("PADFileWin")).toString();
    // Without a configured value, the update file name keeps the name's case, e.g.
    // "Photo_Tool_win_pad.xml".
    if (m_padFile.isEmpty())
        m_padFile = appName().replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral("_win_pad.xml");

    // Runs last, so distributor values win over both settings and defaults.
    applyDistributorFile();
}

void HelpManager::applyDistributorFile()
{
    const QString path = FileUtils::applicationResourceFolder() + QStringLiteral("/distributor.info");
    if (!QFile::exists(path))
        return;
    const QSettings distributor(path, QSettings::IniFormat);
    struct Entry
    {
        const char* key;
        QString* field;
        bool isAddress;
    };
    // Each key maps to the field it overrides. Address entries must pass isAcceptedAddress, while
    // WebSite and PADFileWin are plain names taken as they are.
    const Entry entries[] = {
        {"WebSite", &m_webSite, false},
        {"WebURL", &m_webURL, true},
        {"SupportURL", &m_supportURL, true},
        {"TutorialsURL", &m_tutorialsURL, true},
        {"ProductsFeedURL", &m_productsFeedURL, true},
        {"ProductURL", &m_productURL, true},
        {"FAQsPageURL", &m_faqsPageURL, true},
        {"FeedbackMailURL", &m_feedbackMailURL, true},
        {"FacebookURL", &m_facebookURL, true},
        {"TwitterURL", &m_twitterURL, true},
        {"PADFileBaseURL", &m_padFileBaseURL, true},
        {"PADFileWin", &m_padFile, false},
    };
    for (const Entry& entry : entries) {
        const QString key = QLatin1String(entry.key);
        // A missing key leaves the field as init set it.
        if (!distributor.contains(key))
            continue;
        const QString value = distributor.value(key).toString();
        // A rejected address keeps the value already set by init.
        if (entry.isAddress && !isAcceptedAddress(value))
            continue;
        *entry.field = value;
    }
}

QMenu* HelpManager::helpMenu(QMenuBar* menuBar, bool withUpdateCommand)
{
    // The menu is built once; later calls return it unchanged and ignore their arguments.
    if (m_helpMenu)
        return m_helpMenu;
    // Without a menu bar the menu has no parent, so the caller is responsible for it.
    m_helpMenu = menuBar ? menuBar->addMenu(tr("&Help")) : new QMenu(tr("&Help"));

    // The instance made by instance() has no storage of its own and uses the shared command
    // storage.
    CommandStorage* storage = m_storage ? m_storage : CommandStorage::instance();
    // The leading "1" is the code Qt's SLOT macro puts before a slot signature, so these strings
    // name slots of this object.
    storage->registerCommand(2, this, QStringLiteral("1showHelp()"));
    storage->registerCommand(6, this, QStringLiteral("1openProductWebsite()"));
    storage->registerCommand(7, this, QStringLiteral("1openAdditionalProductFeed()"));
    storage->registerCommand(8, this, QStringLiteral("1openSupportWebsite()"));
    storage->registerCommand(10, this, QStringLiteral("1sendFeedback()"));
    // AboutRole lets Qt on macOS move this command into the application menu.
    storage->registerCommand(13, this, QStringLiteral("1showAbout()"), QAction::AboutRole);
    storage->registerCommand(11, this, QStringLiteral("1subscribeNewsletter()"));
    if (withUpdateCommand) {
        // The update action comes ready-made from UpdateService and is added to the storage as an
        // external command.
        QAction* update = UpdateService::instance()->checkForUpdateAction(14, this, QStringLiteral("1checkForUpdates()"));
        storage->registerExtCommand(14, update);
    }

    // The order is a list of ids; separator names id 1, which is looked up like any other id.
    const int separator = 1;
    QList<int> order = {2, separator, 11};
    if (withUpdateCommand)
        order << 14;
    order << separator << 6 << 7 << 9 << 8 << separator << 10 << separator << 13;
    for (int id : qAsConst(order)) {
        // An id with no action in the storage is skipped, so the order may name commands not
        // registered here.
        if (QAction* action = storage->action(id))
            m_helpMenu->addAction(action);
    }
    return m_helpMenu;
}

void HelpManager::showAbout()
{
    // The dialog slots only emit a request; the host connects these signals to whatever it shows.
    emit requestAboutDialog();
}

void HelpManager::showPreferences()
{
    emit requestPreferencesDialog();
}

void HelpManager::showHelp()
{
    emit requestHelpDialog();
}

void HelpManager::checkForUpdates()
{
    emit requestCheckForUpdates();
}

void HelpManager::subscribeNewsletter()
{
    emit requestSubscribeNewsletter();
}

void HelpManager::openWebsite()
{
    // The open* slots hand a stored address to the desktop's default handler, so a mailto address
    // opens the mail program.
    openAddress(m_webURL);
}

void HelpManager::openProductWebsite()
{
    openAddress(m_productURL);
}

void HelpManager::openAdditionalProductFeed()
{
    openAddress(m_productsFeedURL);
}

void HelpManager::openSupportWebsite()
{
    openAddress(m_supportURL);
}

void HelpManager::openTutorialsWebsite()
{
    openAddress(m_tutorialsURL);
}

void HelpManager::openFAQWebsite()
{
    openAddress(m_faqsPageURL);
}

void HelpManager::sendFeedback()
{
    openAddress(m_feedbackMailURL);
}

void HelpManager::openFacebookWebsite()
{
    openAddress(m_facebookURL);
}

void HelpManager::openTwitterWebsite()
{
    openAddress(m_twitterURL);
}

// Setters store values as given, without the scheme check applied to distributor values.
QString HelpManager::velmora_WebSite() const { return m_webSite; }
void HelpManager::setVelmora_WebSite(const QString& value) { m_webSite = value; }
QString HelpManager::velmora_WebURL() const { return m_webURL; }
void HelpManager::setVelmora_WebURL(const QString& value) { m_webURL = value; }
QString HelpManager::velmora_SupportURL() const { return m_supportURL; }
void HelpManager::setVelmora_SupportURL(const QString& value) { m_supportURL = value; }
QString HelpManager::velmora_TutorialsURL() const { return m_tutorialsURL; }
void HelpManager::setVelmora_TutorialsURL(const QString& value) { m_tutorialsURL = value; }
QString HelpManager::velmora_ProductsFeedURL() const { return m_productsFeedURL; }
void HelpManager::setVelmora_ProductsFeedURL(const QString& value) { m_productsFeedURL = value; }
QString HelpManager::velmora_ProductURL() const { return m_productURL; }
void HelpManager::setVelmora_ProductURL(const QString& value) { m_productURL = value; }
QString HelpManager::velmora_FAQsPageURL() const { return m_faqsPageURL; }
void HelpManager::setVelmora_FAQsPageURL(const QString& value) { m_faqsPageURL = value; }
QString HelpManager::velmora_FeedbackMailURL() const { return m_feedbackMailURL; }
void HelpManager::setVelmora_FeedbackMailURL(const QString& value) { m_feedbackMailURL = value; }
QString HelpManager::velmora_PADFileBaseURL() const { return m_padFileBaseURL; }
void HelpManager::setVelmora_PADFileBaseURL(const QString& value) { m_padFileBaseURL = value; }
QString HelpManager::velmora_PADFile() const { return m_padFile; }
void HelpManager::setVelmora_PADFile(const QString& value) { m_padFile = value; }
QString HelpManager::velmora_FacebookURL() const { return m_facebookURL; }
void HelpManager::setVelmora_FacebookURL(const QString& value) { m_facebookURL = value; }
QString HelpManager::velmora_TwitterURL() const { return m_twitterURL; }
void HelpManager::setVelmora_TwitterURL(const QString& value) { m_twitterURL = value; }

} // namespace vrn
