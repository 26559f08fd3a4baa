#pragma once

#include "vrnutils_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMessageBox;
class QProgressDialog;
class QSettings;
class QTimer;
class QWidget;

namespace vrn {

class PADFileDocument;
class UpdateSession;

// The check for a newer version of the running program: downloads the
// product's PAD file, compares its version with the running one and tells the
// user. Checks started by the user report every outcome; automatic checks,
// run on a schedule of 1, 7 or 30 days, speak only when an update exists.
//
// The host hands the settings store over with init() and starts the schedule
// with checkForUpdatesInBackground(); the library calls neither by itself.
class VRNUTILS_EXPORT UpdateService : public QObject
{
    Q_OBJECT
public:
    // Days between automatic checks.
    enum UpdateInterval { Daily = 1, Weekly = 7, Monthly = 30 };

    UpdateService();
    // Writes the settings. A registered service that is deleted leaves none
    // registered.
    ~UpdateService() override;

    // The registered service; creates one on first use.
    static UpdateService* instance();
    // Deletes a different registered service and registers the given one.
    static void registerInstance(UpdateService* service);

    // Takes the settings store and the PAD file name and reads the settings.
    void init(QSettings* settings);
    void readSettings();
    void writeSettings();

    // The action of the update command, a child of the receiver, connected
    // to its slot when one is given (toolkit string form, "1checkForUpdates()").
    QAction* checkForUpdateAction(int id, QObject* receiver, const QString& slot);

    QString padFile() const;
    void setPadFile(const QString& padFile);
    QString latestVersion() const;
    UpdateInterval checkInterval() const;
    // An interval other than 1, 7 or 30 days is taken as 30.
    void setCheckInterval(UpdateInterval interval);
    bool isAutomaticCheckEnabled() const;
    void setIsAutomaticCheckEnabled(bool enabled);
    QDateTime nextCheckDate() const;
    void setNextCheckDate(const QDateTime& date);
    bool isBusy() const;

    QList<int> splitVersionString(const QString& version) const;
    // True when latest is greater than current in the first three numbers.
    bool compareVersions(const QString& current, QString& latest);
    // A version as a PAD file must state it: numbers separated by dots.
    static bool isVersionNumber(const QString& version);
    static UpdateInterval normalisedInterval(int days);

    void calculateNextCheckDate(bool force);
    void scheduleUpdatesCheck();
    void createUpdateSession();
    void releaseUpdateSession();
    void displayStatusUpdateAvailable();
    void displayStatusUpToDate();
    void displayStatusError();

public slots:
    void checkForUpdates(bool checkSilent, QWidget* parentWidget);
    void checkForUpdates(bool checkSilent);
    void checkForUpdates();
    void checkForUpdatesInBackground();
    void serviceSettingsDidChange(bool isAutomaticEnabled, vrn::UpdateService::UpdateInterval checkInterval);

protected:
    // The current date and time; the schedule's only clock.
    virtual QDateTime currentDateTime() const;

private slots:
    void cancelRequest();
    void updateSessionFinished(bool success);
    void updateSessionCanceled();
    void updateProgressStatus(int percent);
    void onMessageBoxDone(int result);

private:
    void prepareMessageBox(QMessageBox* box, const QString& text, const QString& informativeText) const;

    // Guarded: the widget, the dialog and the box may go while a check runs.
    QPointer<QWidget> m_parentWidget;
    QSettings* m_settings = nullptr;
    QTimer* m_timer = nullptr;
    UpdateSession* m_session = nullptr;
    QPointer<QProgressDialog> m_progressDialog;
    bool m_isAutomatic = true;
    UpdateInterval m_checkInterval = Monthly;
    QDateTime m_nextCheck;
    bool m_busy = false;
    bool m_silent = true;
    QString m_latestVersion;
    QString m_padFile;
    PADFileDocument* m_padDocument = nullptr;
    QPointer<QMessageBox> m_errorBox;

    static UpdateService* _sInstance;
};

} // namespace vrn
