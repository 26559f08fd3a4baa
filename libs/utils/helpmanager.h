#pragma once

#include "vrnutils_export.h"

#include <QObject>
#include <QString>

class QMenu;
class QMenuBar;

// The path of the product configuration file (INI), which may name the PAD
// file. A host that has one sets this before the help manager is created;
// empty otherwise.
VRNUTILS_EXPORT extern QString VRN_GlobalConfigPath;

namespace vrn {

class CommandStorage;

// The process-wide keeper of the maker's web addresses and the location of
// the product's PAD file, and the switchboard of the standard help commands:
// slots that open an address in the system browser or mail client, and slots
// that only ask the host, through a signal, to show one of its dialogs.
//
// The addresses are fixed when the manager is created: built-in values (the
// hosts come from the application's settings, see below), the PAD file name
// from the product configuration file, and every address replaced by the
// distributor file "distributor.info" beside the program when it has one.
class VRNUTILS_EXPORT HelpManager : public QObject
{
    Q_OBJECT
public:
    HelpManager();
    // The registry to build the Help menu from; null: the shared one.
    explicit HelpManager(CommandStorage* storage);
    // Leaves the Help menu alone. A registered manager that is deleted
    // leaves none registered.
    ~HelpManager() override;

    // The registered manager; creates one on first use.
    static HelpManager* instance();
    // Deletes a different registered manager and registers the given one.
    static void registerInstance(HelpManager* manager);

    // (Re)computes every address.
    void init();

    QString appName() const;

    // Builds the standard Help menu on the first call (in the bar when one
    // is given) and returns it; later calls return that menu. With
    // withUpdateCommand it holds the update service's check command.
    QMenu* helpMenu(QMenuBar* menuBar, bool withUpdateCommand);

    QString velmora_WebSite() const;
    void setVelmora_WebSite(const QString& value);
    QString velmora_WebURL() const;
    void setVelmora_WebURL(const QString& value);
    QString velmora_SupportURL() const;
    void setVelmora_SupportURL(const QString& value);
    QString velmora_TutorialsURL() const;
    void setVelmora_TutorialsURL(const QString& value);
    QString velmora_ProductsFeedURL() const;
    void setVelmora_ProductsFeedURL(const QString& value);
    QString velmora_ProductURL() const;
    void setVelmora_ProductURL(const QString& value);
    QString velmora_FAQsPageURL() const;
    void setVelmora_FAQsPageURL(const QString& value);
    QString velmora_FeedbackMailURL() const;
    void setVelmora_FeedbackMailURL(const QString& value);
    QString velmora_PADFileBaseURL() const;
    void setVelmora_PADFileBaseURL(const QString& value);
    QString velmora_PADFile() const;
    void setVelmora_PADFile(const QString& value);
    QString velmora_FacebookURL() const;
    void setVelmora_FacebookURL(const QString& value);
    QString velmora_TwitterURL() const;
    void setVelmora_TwitterURL(const QString& value);

    // The application settings that name the maker's hosts and pages, and
    // their values when unset.
    static const char* const WebHostKey;
    static const char* const InfoHostKey;
    static const char* const FacebookURLKey;
    static const char* const TwitterURLKey;
    static const char* const FeedbackMailAddressKey;
    static const char* const DefaultWebHost;
    static const char* const DefaultInfoHost;
    static const char* const DefaultFacebookURL;
    static const char* const DefaultTwitterURL;
    static const char* const DefaultFeedbackMailAddress;

signals:
    void requestAboutDialog();
    void requestPreferencesDialog();
    void requestHelpDialog();
    void requestCheckForUpdates();
    void requestSubscribeNewsletter();

public slots:
    void showAbout();
    void showPreferences();
    void showHelp();
    void checkForUpdates();
    void subscribeNewsletter();

    void openWebsite();
    void openProductWebsite();
    void openAdditionalProductFeed();
    void openSupportWebsite();
    void openTutorialsWebsite();
    void openFAQWebsite();
    void sendFeedback();
    void openFacebookWebsite();
    void openTwitterWebsite();

private:
    void applyDistributorFile();

    QMenu* m_helpMenu = nullptr;
    CommandStorage* m_storage = nullptr;
    QString m_webSite;
    QString m_webURL;
    QString m_supportURL;
    QString m_tutorialsURL;
    QString m_productsFeedURL;
    QString m_productURL;
    QString m_faqsPageURL;
    QString m_feedbackMailURL;
    QString m_padFileBaseURL;
    QString m_padFile;
    QString m_facebookURL;
    QString m_twitterURL;

    static HelpManager* s_ManagerInstance;
};

} // namespace vrn
