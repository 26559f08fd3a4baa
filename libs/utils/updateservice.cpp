/*
 * Runs one update check at a time, plus the schedule of automatic checks. A check creates an
 * UpdateSession for the PAD file name and waits for its finished or cancelled signal. It then
 * releases the session, reads the download, shows the outcome and computes the next check date;
 * m_busy covers that whole path. The automatic switch, the interval and the next date are loaded
 * from and saved to the QSettings store given to init, and they drive a single-shot timer that
 * fires the silent check.
 */
#include "updateservice.h"

#include "helpmanager.h"
#include "padfiledocument.h"
#include "updatesession.h"
#include "utils.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

namespace vrn {

UpdateService* UpdateService::_sInstance = nullptr;

namespace {

const QString isAutomaticKey = QStringLiteral("/update/isAutomatic");
const QString checkIntervalKey = QStringLiteral("/update/checkInterval");
const QString nextCheckKey = QStringLiteral("/update/nextCheck");

// A due check runs one minute after it is scheduled, not at once.
const int scheduledCheckDelayMs = 60000;
// A quick check shows no progress dialog; it appears only once two seconds have passed.
const int progressMinimumDurationMs = 2000;

} // namespace

// latestVersion() reports the running version until a check reads a valid one.
UpdateService::UpdateService()
    : QObject(nullptr)
    , m_latestVersion(QCoreApplication::applicationVersion())
{
}

UpdateService::~UpdateService()
{
    // Settings are saved first, while every member is still intact; if no store was given to init,
    // this does nothing.
    writeSettings();
    if (m_timer)
        m_timer->stop();
    delete m_timer;
    delete m_progressDialog.data();
    delete m_padDocument;
    delete m_errorBox.data();
    if (_sInstance == this)
        _sInstance = nullptr;
}

UpdateService* UpdateService::instance()
{
    if (!_sInstance)
        _sInstance = new UpdateService;
    return _sInstance;
}

void UpdateService::registerInstance(UpdateService* service)
{
    // Deleting the old service runs its destructor, which clears _sInstance before the new one is
    // stored. Registering the current one again deletes nothing, and registering null leaves
    // instance() to create a fresh service.
    if (_sInstance && _sInstance != service)
        delete _sInstance;
    _sInstance = service;
}

void UpdateService::init(QSettings* settings)
{
    // Until this runs, readSettings and writeSettings return at once, and the PAD file name is
    // empty unless setPadFile set it.
    m_settings = settings;
    m_padFile = HelpManager::instance()->velmora_PADFile();
    readSettings();
}

void UpdateService::readSettings()
{
    if (!m_settings)
        return;
    // The current members serve as defaults; a stored interval of 14 comes back as Monthly, and a
    // missing next check date stays invalid.
    m_isAutomatic = m_settings->value(isAutomaticKey, m_isAutomatic).toBool();
    m_checkInterval = normalisedInterval(m_settings->value(checkIntervalKey, int(m_checkInterval)).toInt());
    m_nextCheck = m_settings->value(nextCheckKey).toDateTime();
}

void UpdateService::writeSettings()
{
    if (!m_settings)
        return;
    m_settings->setValue(isAutomaticKey, m_isAutomatic);
    m_settings->setValue(checkIntervalKey, int(m_checkInterval));
    // A date is stored only while automatic checks are on, so switching them off removes it and
    // switching back on computes a fresh one.
    if (m_isAutomatic && m_nextCheck.isValid())
        m_settings->setValue(nextCheckKey, m_nextCheck);
    else
        m_settings->remove(nextCheckKey);
}

QAction* UpdateService::checkForUpdateAction(int id, QObject* receiver, const QString& slot)
{
    QAction* action = new QAction(tr("Check for Updates..."), receiver);
    action->setEnabled(true);
    action->setToolTip(tr("Check for software updates."));
    action->setData(id);
    // The slot must be in the SIGNAL/SLOT string form; the id travels in the action's data so the
    // receiver can tell actions apart.
    if (!slot.isEmpty())
        connect(action, SIGNAL(triggered()), receiver, slot.toLocal8Bit().constData());
    return action;
}

QString UpdateService::padFile() const
{
    return m_padFile;
}

void UpdateService::setPadFile(const QString& padFile)
{
    m_padFile = padFile;
}

QString UpdateService::latestVersion() const
{
    return m_latestVersion;
}

UpdateService::UpdateInterval UpdateService::checkInterval() const
{
    return m_checkInterval;
}

void UpdateService::setCheckInterval(UpdateInterval interval)
{
    m_checkInterval = normalisedInterval(interval);
}

bool UpdateService::isAutomaticCheckEnabled() const
{
    return m_isAutomatic;
}

void UpdateService::setIsAutomaticCheckEnabled(bool enabled)
{
    m_isAutomatic = enabled;
}

QDateTime UpdateService::nextCheckDate() const
{
    return m_nextCheck;
}

void UpdateService::setNextCheckDate(const QDateTime& date)
{
    m_nextCheck = date;
}

bool UpdateService::isBusy() const
{
    return m_busy;
}

UpdateService::UpdateInterval UpdateService::normalisedInterval(int days)
{
    switch (days) {
    case Daily:
    case Weekly:
    case Monthly:
        return static_cast<UpdateInterval>(days);
    default:
        // Anything else (a damaged setting, no choice on the page) would make
        // every check due at once and poll the server in a loop.
        return Monthly;
    }
}

QList<int> UpdateService::splitVersionString(const QString& version) const
{
    return Utils::splitVersionString(version);
}

bool UpdateService::compareVersions(const QString& current, QString& latest)
{
    // True only when Utils::compareVersionStrings, given the latest version first, returns more
    // than zero; current is copied into a local before the call.
    QString running = current;
    return Utils::compareVersionStrings(latest, running) > 0;
}

bool UpdateService::isVersionNumber(const QString& version)
{
    // Compiled once. 1.2.10 and 7 match; an empty string, v1.2, 1..2 and 1.2-beta do not.
    static const QRegularExpression shape(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return shape.match(version).hasMatch();
}

QDateTime UpdateService::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

void UpdateService::checkForUpdates()
{
    checkForUpdates(true, nullptr);
}

void UpdateService::checkForUpdates(bool checkSilent)
{
    checkForUpdates(checkSilent, nullptr);
}

void UpdateService::checkForUpdates(bool checkSilent, QWidget* parentWidget)
{
    // A call made while a check runs is dropped whole, including its silence flag and parent
    // widget.
    if (m_busy)
        return;
    m_busy = true;
    // Both are set before createUpdateSession, which reads them to decide on a dialog and its
    // parent.
    m_silent = checkSilent;
    m_parentWidget = parentWidget;
    createUpdateSession();
    m_session->checkForUpdate();
}

void UpdateService::checkForUpdatesInBackground()
{
    // Without force, a stored date is kept, and only a missing or passed date starts the timer;
    // for example, a next check of yesterday leads to a silent check a minute later.
    calculateNextCheckDate(false);
}

void UpdateService::serviceSettingsDidChange(bool isAutomaticEnabled, UpdateInterval checkInterval)
{
    setIsAutomaticCheckEnabled(isAutomaticEnabled);
    setCheckInterval(checkInterval);
    // Force recomputes from now, so choosing Weekly on the 3rd moves the next check to the 10th
    // before the choice is saved.
    calculateNextCheckDate(true);
    writeSettings();
}

void UpdateService::createUpdateSession()
{
    delete m_padDocument;
    m_padDocument = nullptr;

    m_session = new UpdateSession(m_padFile, this);
    connect(m_session, &UpdateSession::notifySessionFinished, this, &UpdateService::updateSessionFinished);
    // Silent checks get only the finished signal: no dialog, no cancel path and no progress.
    if (m_silent)
        return;

    // An existing dialog is reused, and its canceled signal is connected only on creation, so the
    // connection is never doubled.
    if (!m_progressDialog) {
        m_progressDialog = new QProgressDialog(tr("Please wait ... checking for updates."), tr("Cancel"), 0, 100,
                                               m_parentWidget);
        m_progressDialog->setWindowModality(Qt::WindowModal);
        m_progressDialog->setMinimumDuration(progressMinimumDurationMs);
        m_progressDialog->setValue(0);
        connect(m_progressDialog, &QProgressDialog::canceled, this, &UpdateService::cancelRequest);
    }
    connect(m_session, &UpdateSession::notifySessionCanceled, this, &UpdateService::updateSessionCanceled);
    connect(m_session, &UpdateSession::notifySessionProgress, this, &UpdateService::updateProgressStatus);
}

void UpdateService::releaseUpdateSession()
{
    if (m_progressDialog) {
        // Disconnecting first keeps any late signal from the dialog or the session out of this
        // service; deleteLater is needed because this runs inside a slot called by the session
        // itself.
        m_progressDialog->disconnect(this);
        m_progressDialog->reset();
        m_progressDialog->deleteLater();
        m_progressDialog = nullptr;
    }
    if (m_session) {
        m_session->disconnect(this);
        m_session->deleteLater();
        m_session = nullptr;
    }
    m_busy = false;
}

void UpdateService::cancelRequest()
{
    if (m_session)
        m_session->cancelSession();
}

void UpdateService::updateProgressStatus(int percent)
{
    if (m_progressDialog)
        m_progressDialog->setValue(percent);
}

void UpdateService::updateSessionCanceled()
{
    releaseUpdateSession();
}

void UpdateService::updateSessionFinished(bool success)
{
    // The text is taken before the release, which nulls m_session.
    const QString text = m_session ? m_session->result() : QString();
    releaseUpdateSession();

    bool checked = false;
    bool updateAvailable = false;
    if (success) {
        m_padDocument = new PADFileDocument(text);
        // An error page, a captive portal's page or a file without a proper
        // version is a failed check, never a claim that all is up to date.
        const QString version = m_padDocument->value(QStringLiteral("Program_Version"), QString()).trimmed();
        if (isVersionNumber(version)) {
            checked = true;
            m_latestVersion = version;
            updateAvailable = compareVersions(QCoreApplication::applicationVersion(), m_latestVersion);
        } else {
            delete m_padDocument;
            m_padDocument = nullptr;
        }
    }

    // An available update is shown even to a silent check; a silent check that finds nothing new,
    // or fails, says nothing.
    if (updateAvailable)
        displayStatusUpdateAvailable();
    else if (!m_silent && checked)
        displayStatusUpToDate();
    else if (!m_silent)
        displayStatusError();

    // While automatic checks are on, every finished check, whatever its outcome, moves the next
    // date one interval past now; a cancelled check does not.
    calculateNextCheckDate(true);
}

void UpdateService::onMessageBoxDone(int)
{
    // The box is closed by now; deleteLater plus the null pointer make the next error build a new
    // box.
    if (m_errorBox)
        m_errorBox->deleteLater();
    m_errorBox = nullptr;
}

void UpdateService::prepareMessageBox(QMessageBox* box, const QString& text, const QString& informativeText) const
{
    box->setWindowTitle(QCoreApplication::applicationName());
    box->setIcon(QMessageBox::Information);
    // The texts carry a version read from the network: never rich text.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setInformativeText(informativeText);
    // The informative label is found by the toolkit's internal object name; if it is not found,
    // only the main text is set to plain.
    if (QLabel* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
}

void UpdateService::displayStatusUpdateAvailable()
{
    const QString name = QCoreApplication::applicationName();
    QMessageBox box(m_parentWidget);
    prepareMessageBox(&box, tr("A new version of %1 is available!").arg(name),
                      tr("The latest version of %1 is %2 (you have %3).\n\nClick \"OK\" to visit the product web "
                         "page. There you get detailed information and can download the new version.")
                          .arg(name, m_latestVersion, QCoreApplication::applicationVersion()));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    if (box.exec() == QMessageBox::Ok)
        HelpManager::instance()->openProductWebsite();
}

void UpdateService::displayStatusUpToDate()
{
    QMessageBox box(m_parentWidget);
    prepareMessageBox(&box, tr("Your software is up to date."),
                      tr("%1 (%2) is currently the newest version available.")
                          .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void UpdateService::displayStatusError()
{
    // The error box is non-modal and kept, so a second failure while it is open rewrites and
    // raises the same box instead of stacking another.
    if (!m_errorBox) {
        m_errorBox = new QMessageBox(m_parentWidget);
        m_errorBox->setModal(false);
        connect(m_errorBox, &QMessageBox::finished, this, &UpdateService::onMessageBoxDone);
    }
    prepareMessageBox(m_errorBox, tr("Checking for an update failed."),
                      tr("An error occurred in retrieving update information. Please try again later."));
    m_errorBox->setStandardButtons(QMessageBox::Ok);
    m_errorBox->show();
    m_errorBox->raise();
}

void UpdateService::calculateNextCheckDate(bool force)
{
    const QDateTime now = currentDateTime();
    // A computed date replaces the old one only when automatic checks are on and either force is
    // set or no date exists. Monthly counts calendar months, so from 31 January it lands on the
    // last day of February.
    if (m_isAutomatic && (force || !m_nextCheck.isValid())) {
        switch (m_checkInterval) {
        case Daily:
            m_nextCheck = now.addDays(1);
            break;
        case Weekly:
            m_nextCheck = now.addDays(7);
            break;
        case Monthly:
            m_nextCheck = now.addMonths(1);
            break;
        }
        writeSettings();
    }
    // A date still in the future starts no timer; the check then waits for a later call on or
    // after that date. With automatic checks off and no date, scheduleUpdatesCheck only stops the
    // timer.
    if (!m_nextCheck.isValid() || now >= m_nextCheck)
        scheduleUpdatesCheck();
}

void UpdateService::scheduleUpdatesCheck()
{
    // The timer is created once and tied to the silent overload, so every scheduled check runs
    // silently with no parent widget.
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, qOverload<>(&UpdateService::checkForUpdates));
    }
    if (m_isAutomatic) {
        m_timer->setSingleShot(true);
        // Restarting resets the countdown, so repeated scheduling still leads to one check, a
        // minute after the last call.
        m_timer->start(scheduledCheckDelayMs);
    } else {
        m_timer->stop();
    }
}

} // namespace vrn
