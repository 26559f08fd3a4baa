/*
 * Tests the help manager: its built-in web and mail addresses, how settings hosts, a product
 * configuration file and a distributor file change them, the slots that open addresses or emit
 * request signals, the help menu it builds through a command storage, and its shared instance.
 * init and cleanup reset the application name, the settings, the distributor file, the global
 * configuration path and the shared command storage, so no case sees another's files or commands.
 * OpenedUrls catches every address given to the desktop services, so the opening slots can be
 * checked without starting a browser or mail client. compareFields reads each address through a
 * table of getter pointers and compares it with a map keyed like the distributor file.
 */
#include "commandstorage.h"
#include "fileutils.h"
#include "helpmanager.h"
#include "testapplication.h"

#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Getter = QString (vrn::HelpManager::*)() const;

// Every address of the help manager, by the key the distributor file uses.
const QMap<QString, Getter>& fields()
{
    // Built once on the first call and shared by every test; the PADFileWin key is paired with the
    // getter that has no Win suffix, so keys and getter names need not match.
    static const QMap<QString, Getter> map = {
        {"WebSite", &vrn::HelpManager::velmora_WebSite},
        {"WebURL", &vrn::HelpManager::velmora_WebURL},
        {"SupportURL", &vrn::HelpManager::velmora_SupportURL},
        {"TutorialsURL", &vrn::HelpManager::velmora_TutorialsURL},
        {"ProductsFeedURL", &vrn::HelpManager::velmora_ProductsFeedURL},
        {"ProductURL", &vrn::HelpManager::velmora_ProductURL},
        {"FAQsPageURL", &vrn::HelpManager::velmora_FAQsPageURL},
        {"FeedbackMailURL", &vrn::HelpManager::velmora_FeedbackMailURL},
        {"PADFileBaseURL", &vrn::HelpManager::velmora_PADFileBaseURL},
        {"PADFileWin", &vrn::HelpManager::velmora_PADFile},
        {"FacebookURL", &vrn::HelpManager::velmora_FacebookURL},
        {"TwitterURL", &vrn::HelpManager::velmora_TwitterURL},
    };
    return map;
}

using Values = QMap<QString, QString>;

} // namespace

// Takes the addresses the help manager hands to the system browser or mail
// client instead of opening them.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // Registers this object for http, https and mailto, so any QDesktopServices::openUrl call with
    // those schemes calls the open slot instead of the system; the slot is named by string, so
    // open must stay a slot.
    OpenedUrls()
    {
        for (const QString& scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Unregisters on destruction so the desktop services never call back into a destroyed object.
    ~OpenedUrls() override
    {
        for (const QString& scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // Addresses in the order they were opened; tests compare the count and order.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }

private:
    // Only these schemes are caught; an address with any other scheme would still go to the
    // system.
    static QStringList schemes() { return {"http", "https", "mailto"}; }
};

class TestHelpManager : public QObject
{
    Q_OBJECT

    static QString distributorPath()
    {
        // The distributor file sits in the application resource folder; tests create and delete it
        // there.
        return vrn::FileUtils::applicationResourceFolder() + QStringLiteral("/distributor.info");
    }

    // Removes the old file first, because QSettings would otherwise merge the new keys with those
    // left from an earlier row.
    static void writeIni(const QString& path, const Values& values)
    {
        QFile::remove(path);
        QSettings ini(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            ini.setValue(it.key(), it.value());
        // Flushes to disk before the help manager is built and reads the file.
        ini.sync();
        QVERIFY(ini.status() == QSettings::NoError);
    }

    // The addresses a manager has with no host settings, no configuration and no distributor file;
    // other tests start from this map and replace single keys.
    static Values builtIn()
    {
        return {
            {"WebSite", "www.velmora.com"},
            {"WebURL", "http://www.velmora.com"},
            {"SupportURL", "http://info.velmora.com/en/velmora/support.html"},
            {"TutorialsURL", "http://info.velmora.com/en/velmora/tutorials.html"},
            {"ProductsFeedURL", "http://info.velmora.com/feed/products_win.html"},
            {"ProductURL", "http://info.velmora.com/en/software/my_app_win.html"},
            {"FAQsPageURL", "http://info.velmora.com/en/software/my_appFAQ.html"},
            {"FeedbackMailURL", "mailto:feedback@velmora.com?subject=Feedback about My App"},
            {"PADFileBaseURL", "http://info.velmora.com/files"},
            {"PADFileWin", "My_App_win_pad.xml"},
            {"FacebookURL", "https://www.facebook.com/velmora"},
            {"TwitterURL", "https://twitter.com/velmora"},
        };
    }

    // Calls each getter through its member pointer; a key absent from expected compares against an
    // empty string, so expected maps must hold all keys.
    static void compareFields(const vrn::HelpManager& manager, const Values& expected)
    {
        for (auto it = fields().cbegin(); it != fields().cend(); ++it)
            QCOMPARE((manager.*it.value())(), expected.value(it.key()));
    }

    // Holds the product.ini written by overrides; it lives as long as the test object and is
    // removed with it.
    QTemporaryDir m_folder;

private slots:
    void init()
    {
        // The feedback subject and several menu texts contain the application name, so it is fixed
        // before every test.
        QCoreApplication::setApplicationName(QStringLiteral("My App"));
        // Clears host keys written by hostsComeFromTheSettings, which would otherwise change every
        // later address.
        static_cast<TestApplication*>(qApp)->clearSettings();
        QFile::remove(distributorPath());
        // An empty global configuration path means no product configuration is read unless a test
        // sets one.
        VRN_GlobalConfigPath.clear();
    }

    void cleanup()
    {
        QFile::remove(distributorPath());
        VRN_GlobalConfigPath.clear();
        // Drops the shared command storage, so commands registered through instance() in one test
        // are not found in the next.
        vrn::CommandStorage::registerInstance(nullptr);
    }

    void builtInAddresses()
    {
        vrn::HelpManager manager;
        compareFields(manager, builtIn());
    }

    void hostsComeFromTheSettings()
    {
        QSettings* settings = static_cast<TestApplication*>(qApp)->settings();
        settings->setValue(vrn::HelpManager::WebHostKey, "127.0.0.1:8081");
        settings->setValue(vrn::HelpManager::InfoHostKey, "127.0.0.1:8082");
        settings->setValue(vrn::HelpManager::FacebookURLKey, "http://127.0.0.1:8083/fb");
        settings->setValue(vrn::HelpManager::TwitterURLKey, "http://127.0.0.1:8083/tw");
        settings->setValue(vrn::HelpManager::FeedbackMailAddressKey, "test@example.org");
        // Built after the settings are written, since the manager reads its addresses when it is
        // constructed.
        vrn::HelpManager manager;
        Values expected = {
            {"WebSite", "127.0.0.1:8081"},
            {"WebURL", "http://127.0.0.1:8081"},
            {"SupportURL", "http://127.0.0.1:8082/en/velmora/support.html"},
            {"TutorialsURL", "http://127.0.0.1:8082/en/velmora/tutorials.html"},
            {"ProductsFeedURL", "http://127.0.0.1:8082/feed/products_win.html"},
            {"ProductURL", "http://127.0.0.1:8082/en/software/my_app_win.html"},
            {"FAQsPageURL", "http://127.0.0.1:8082/en/software/my_appFAQ.html"},
            {"FeedbackMailURL", "mailto:test@example.org?subject=Feedback about My App"},
            {"PADFileBaseURL", "http://127.0.0.1:8082/files"},
            {"PADFileWin", "My_App_win_pad.xml"},
            {"FacebookURL", "http://127.0.0.1:8083/fb"},
            {"TwitterURL", "http://127.0.0.1:8083/tw"},
        };
        compareFields(manager, expected);
    }

    // Each row gives the keys written to product.ini, the keys written to the distributor file,
    // and the keys whose value is expected to differ from builtIn.
    void overrides_data()
    {
        QTest::addColumn<Values>("configuration");
        QTest::addColumn<Values>("distributor");
        QTest::addColumn<Values>("changed");

        QTest::newRow("configuration names the PAD file")
            << Values{{"PADFileWin", "custom_pad.xml"}} << Values() << Values{{"PADFileWin", "custom_pad.xml"}};
        // An empty PAD name in the configuration does not replace the built-in name.
        QTest::newRow("empty name in the configuration") << Values{{"PADFileWin", ""}} << Values() << Values();
        // For the same key the distributor file wins over the configuration file.
        QTest::newRow("distributor overrides the configuration")
            << Values{{"PADFileWin", "custom_pad.xml"}} << Values{{"PADFileWin", "dist_pad.xml"}}
            << Values{{"PADFileWin", "dist_pad.xml"}};
        QTest::newRow("distributor changes the support page alone")
            << Values() << Values{{"SupportURL", "https://dist.example.org/help"}}
            << Values{{"SupportURL", "https://dist.example.org/help"}};
        // A %1 in a distributor value is kept as text and not filled in.
        QTest::newRow("distributor values are taken literally")
            << Values() << Values{{"ProductURL", "https://dist.example.org/%1_page.html"}}
            << Values{{"ProductURL", "https://dist.example.org/%1_page.html"}};
        QTest::newRow("every key")
            << Values()
            << Values{{"WebSite", "dist.example.org"},
                      {"WebURL", "https://dist.example.org"},
                      {"SupportURL", "https://dist.example.org/s"},
                      {"TutorialsURL", "https://dist.example.org/t"},
                      {"ProductsFeedURL", "https://dist.example.org/f"},
                      {"ProductURL", "https://dist.example.org/p"},
                      {"FAQsPageURL", "https://dist.example.org/q"},
                      {"FeedbackMailURL", "mailto:help@dist.example.org"},
                      {"FacebookURL", "https://dist.example.org/fb"},
                      {"TwitterURL", "https://dist.example.org/tw"},
                      {"PADFileBaseURL", "https://dist.example.org/pad"},
                      {"PADFileWin", "dist.xml"}}
            << Values{{"WebSite", "dist.example.org"},
                      {"WebURL", "https://dist.example.org"},
                      {"SupportURL", "https://dist.example.org/s"},
                      {"TutorialsURL", "https://dist.example.org/t"},
                      {"ProductsFeedURL", "https://dist.example.org/f"},
                      {"ProductURL", "https://dist.example.org/p"},
                      {"FAQsPageURL", "https://dist.example.org/q"},
                      {"FeedbackMailURL", "mailto:help@dist.example.org"},
                      {"FacebookURL", "https://dist.example.org/fb"},
                      {"TwitterURL", "https://dist.example.org/tw"},
                      {"PADFileBaseURL", "https://dist.example.org/pad"},
                      {"PADFileWin", "dist.xml"}};
        // Addresses are opened by the system: nothing but web pages and mail.
        QTest::newRow("addresses other than web pages and mail are refused")
            << Values()
            << Values{{"SupportURL", "file:///etc/passwd"},
                      {"WebURL", "javascript:alert(1)"},
                      {"TutorialsURL", "smb://host/share"},
                      {"ProductURL", "no-scheme.example.org/page"},
                      {"FeedbackMailURL", "mailto:other@example.org"},
                      {"PADFileBaseURL", "ftp://dist.example.org/pad"}}
            << Values{{"FeedbackMailURL", "mailto:other@example.org"}};
    }

    // Each file is written only when its row has values, so rows without configuration leave the
    // global path empty. Expected values are builtIn with changed laid over it: the row where the
    // distributor overrides the configuration expects every built-in value except PADFileWin,
    // which becomes dist_pad.xml.
    void overrides()
    {
        QFETCH(Values, configuration);
        QFETCH(Values, distributor);
        QFETCH(Values, changed);
        if (!configuration.isEmpty()) {
            // Points the global configuration path into the temporary folder; init and cleanup
            // clear it again.
            VRN_GlobalConfigPath = m_folder.filePath(QStringLiteral("product.ini"));
            writeIni(VRN_GlobalConfigPath, configuration);
        }
        if (!distributor.isEmpty())
            writeIni(distributorPath(), distributor);

        // Constructed after both files exist, because the manager reads them when it is created.
        vrn::HelpManager manager;
        Values expected = builtIn();
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            expected.insert(it.key(), it.value());
        compareFields(manager, expected);
    }

    // The distributor file is written after construction, so the manager keeps its built-in
    // support page until init reads the files again.
    void addressesAreReadOnceUntilInit()
    {
        vrn::HelpManager manager;
        writeIni(distributorPath(), {{"SupportURL", "https://dist.example.org/help"}});
        QCOMPARE(manager.velmora_SupportURL(), builtIn().value("SupportURL"));
        manager.init();
        QCOMPARE(manager.velmora_SupportURL(), QStringLiteral("https://dist.example.org/help"));
    }

    // Slots are named by string for QMetaObject::invokeMethod; each expected address is the
    // built-in one for that slot.
    void openSlots_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("expected");
        QTest::newRow("web site") << QByteArray("openWebsite") << "http://www.velmora.com";
        QTest::newRow("product") << QByteArray("openProductWebsite")
                                 << "http://info.velmora.com/en/software/my_app_win.html";
        QTest::newRow("products feed") << QByteArray("openAdditionalProductFeed")
                                       << "http://info.velmora.com/feed/products_win.html";
        QTest::newRow("support") << QByteArray("openSupportWebsite")
                                 << "http://info.velmora.com/en/velmora/support.html";
        QTest::newRow("tutorials") << QByteArray("openTutorialsWebsite")
                                   << "http://info.velmora.com/en/velmora/tutorials.html";
        QTest::newRow("faq") << QByteArray("openFAQWebsite") << "http://info.velmora.com/en/software/my_appFAQ.html";
        QTest::newRow("feedback") << QByteArray("sendFeedback")
                                  << "mailto:feedback@velmora.com?subject=Feedback about My App";
        QTest::newRow("facebook") << QByteArray("openFacebookWebsite") << "https://www.facebook.com/velmora";
        QTest::newRow("twitter") << QByteArray("openTwitterWebsite") << "https://twitter.com/velmora";
    }

    // OpenedUrls is created before the slot runs so the address is caught; exactly one address
    // must reach the desktop services.
    void openSlots()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, expected);
        OpenedUrls opened;
        vrn::HelpManager manager;
        // invokeMethod returns false when the manager has no slot of that name, which fails the
        // test instead of passing silently.
        QVERIFY(QMetaObject::invokeMethod(&manager, slot.constData()));
        QCOMPARE(opened.urls.size(), 1);
        // The expected string is parsed into a QUrl, so parsed URLs are compared rather than raw
        // text, as with the space in the feedback subject.
        QCOMPARE(opened.urls.first(), QUrl(expected, QUrl::TolerantMode));
    }

    // An empty address must not be handed to the desktop services at all.
    void emptyAddressOpensNothing()
    {
        OpenedUrls opened;
        vrn::HelpManager manager;
        manager.setVelmora_SupportURL(QString());
        manager.openSupportWebsite();
        QVERIFY(opened.urls.isEmpty());
    }

    // SIGNAL adds the prefix QSignalSpy needs to accept the string as a signal.
    void requestSlots_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("about") << QByteArray("showAbout") << QByteArray(SIGNAL(requestAboutDialog()));
        QTest::newRow("preferences") << QByteArray("showPreferences") << QByteArray(SIGNAL(requestPreferencesDialog()));
        QTest::newRow("help") << QByteArray("showHelp") << QByteArray(SIGNAL(requestHelpDialog()));
        QTest::newRow("update") << QByteArray("checkForUpdates") << QByteArray(SIGNAL(requestCheckForUpdates()));
        QTest::newRow("newsletter") << QByteArray("subscribeNewsletter")
                                    << QByteArray(SIGNAL(requestSubscribeNewsletter()));
    }

    // Spies on all five request signals before invoking, then checks that only the signal paired
    // with the slot fired, once, and that no address was opened.
    void requestSlots()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QByteArray, signal);
        vrn::HelpManager manager;
        const QList<QByteArray> allSignals = {SIGNAL(requestAboutDialog()), SIGNAL(requestPreferencesDialog()),
                                              SIGNAL(requestHelpDialog()), SIGNAL(requestCheckForUpdates()),
                                              SIGNAL(requestSubscribeNewsletter())};
        QList<QSharedPointer<QSignalSpy>> spies;
        for (const QByteArray& each : allSignals)
            spies << QSharedPointer<QSignalSpy>::create(&manager, each.constData());
        OpenedUrls opened;
        QVERIFY(QMetaObject::invokeMethod(&manager, slot.constData()));
        // Signals are matched by comparing their SIGNAL strings byte for byte.
        for (int i = 0; i < allSignals.size(); ++i)
            QCOMPARE(spies.at(i)->count(), allSignals.at(i) == signal ? 1 : 0);
        QVERIFY(opened.urls.isEmpty());
    }

    // withUpdate should add Check for Updates after the newsletter entry; withFaq should add the
    // FAQ entry after Additional Products; "---" stands for a separator.
    void helpMenuOrder_data()
    {
        QTest::addColumn<bool>("withUpdate");
        QTest::addColumn<bool>("withFaq");
        QTest::addColumn<QStringList>("entries");
        const QString sep = QStringLiteral("---");
        QTest::newRow("without update entry")
            << false << false
            << QStringList{"My App &Help...", sep, "Subscribe to Free Newsletter...", sep, "Product Website...",
                           "Additional Products...", "Services & Support...", sep, "Send Feedback...", sep,
                           "About My App"};
        QTest::newRow("with update entry")
            << true << false
            << QStringList{"My App &Help...", sep, "Subscribe to Free Newsletter...", "Check for Updates...", sep,
                           "Product Website...", "Additional Products...", "Services & Support...", sep,
                           "Send Feedback...", sep, "About My App"};
        QTest::newRow("with the host's FAQ entry")
            << false << true
            << QStringList{"My App &Help...", sep, "Subscribe to Free Newsletter...", sep, "Product Website...",
                           "Additional Products...", "Product FAQs...", "Services & Support...", sep,
                           "Send Feedback...", sep, "About My App"};
    }

    void helpMenuOrder()
    {
        QFETCH(bool, withUpdate);
        QFETCH(bool, withFaq);
        QFETCH(QStringList, entries);
        vrn::CommandStorage storage;
        // The manager gets its own command storage, so its actions go there and not into the
        // shared one, as the last check shows.
        vrn::HelpManager manager(&storage);
        if (withFaq)
            storage.registerCommand(9, &manager, QStringLiteral("1openFAQWebsite()"));
        QMenuBar bar;
        // helpMenu adds its menu to the bar as the bar's only action.
        QMenu* menu = manager.helpMenu(&bar, withUpdate);
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("&Help"));
        QCOMPARE(bar.actions().size(), 1);
        QCOMPARE(bar.actions().first(), menu->menuAction());
        QStringList shown;
        for (QAction* action : menu->actions())
            shown << (action->isSeparator() ? QStringLiteral("---") : action->text());
        QCOMPARE(shown, entries);
        // Action 2 gets the help contents shortcut and action 13 the about role, both read from
        // the manager's own storage.
        QCOMPARE(storage.action(2)->shortcut(), QKeySequence(QKeySequence::HelpContents));
        QCOMPARE(storage.action(13)->menuRole(), QAction::AboutRole);
        QCOMPARE(vrn::CommandStorage::instance()->action(2), nullptr);
    }

    // With no bar the menu has no parent, so QScopedPointer owns and deletes it; a manager without
    // a storage puts its actions in the shared instance.
    void helpMenuCommandsReachTheManager()
    {
        vrn::HelpManager manager;
        QScopedPointer<QMenu> menu(manager.helpMenu(nullptr, true));
        QVERIFY(!menu->parent());
        QSignalSpy update(&manager, &vrn::HelpManager::requestCheckForUpdates);
        QSignalSpy about(&manager, &vrn::HelpManager::requestAboutDialog);
        OpenedUrls opened;
        // Triggering actions 14, 13 and 8 must emit the update request, emit the about request and
        // open the support page, in that order.
        vrn::CommandStorage::instance()->action(14)->trigger();
        vrn::CommandStorage::instance()->action(13)->trigger();
        vrn::CommandStorage::instance()->action(8)->trigger();
        QCOMPARE(update.count(), 1);
        QCOMPARE(about.count(), 1);
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(builtIn().value("SupportURL"))});
        QCOMPARE(vrn::CommandStorage::instance()->action(14)->toolTip(), QStringLiteral("Check for software updates."));
        // Action 14 belongs to the manager, so its lifetime follows the manager.
        QCOMPARE(vrn::CommandStorage::instance()->action(14)->parent(), &manager);
    }

    // A second helpMenu call returns the first menu, adds nothing to the second bar and ignores
    // its update flag, so action 14 is never created.
    void helpMenuIsBuiltOnce()
    {
        vrn::CommandStorage storage;
        vrn::HelpManager manager(&storage);
        QMenuBar first;
        QMenuBar second;
        QMenu* menu = manager.helpMenu(&first, false);
        QCOMPARE(manager.helpMenu(&second, true), menu);
        QVERIFY(second.actions().isEmpty());
        QCOMPARE(storage.action(14), nullptr);
    }

    // instance() creates one manager and then returns the same one; registering another deletes
    // the old one, registering the same one again keeps it, and after the registered one is
    // deleted instance() creates a fresh one with built-in addresses.
    void sharedInstance()
    {
        vrn::HelpManager* shared = vrn::HelpManager::instance();
        QCOMPARE(vrn::HelpManager::instance(), shared);
        QPointer<vrn::HelpManager> guard = shared;
        vrn::HelpManager* replacement = new vrn::HelpManager;
        vrn::HelpManager::registerInstance(replacement);
        QVERIFY(guard.isNull());
        QCOMPARE(vrn::HelpManager::instance(), replacement);
        // Registering the object already held must not delete it; it stays the instance.
        vrn::HelpManager::registerInstance(replacement);
        QCOMPARE(vrn::HelpManager::instance(), replacement);

        // Deleted by its owner: the next user gets a fresh one.
        replacement->setVelmora_WebSite(QStringLiteral("changed"));
        delete replacement;
        QCOMPARE(vrn::HelpManager::instance()->velmora_WebSite(), builtIn().value("WebSite"));
        // Leaves no shared manager behind for later tests.
        vrn::HelpManager::registerInstance(nullptr);
    }
};

// Classes with Q_OBJECT are defined in this source file, so their moc output is included below.
SPIRELLE_TEST_MAIN(TestHelpManager)
#include "tst_helpmanager.moc"
