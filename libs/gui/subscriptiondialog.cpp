/*
 * Runs the newsletter sign-up. The form's subscribe button hands the trimmed address and name to a
 * subscription service. The service's failure signal leads to an error message; its done signal
 * leads to a stored flag, a thank-you box and acceptance of the dialog. showDialog() reads that
 * flag and skips the unasked offer once it is set.
 */
#include "subscriptiondialog.h"

#include "ui_subscriptiondialog.h"

#include "applicationsettings.h"
#include "subscriptionservice.h"
#include "utils.h"

#include <QMessageBox>
#include <QSettings>

namespace vrn {

namespace {

const char* const hasSubscribedKey = "/general/HasSubscribed";
const char* const successIcon = ":/theme/images/news.png";

} // namespace

SubscriptionDialog::SubscriptionDialog(QWidget* parent, bool customTitleBar)
    : CustomStyledDialog(parent, false)
    , m_ui(new Ui::SubscriptionDialog)
    , m_service(new SubscriptionService(this))
{
    m_ui->setupUi(this);
    // With the custom title bar, the inherited style sheet is dropped.
    if (customTitleBar) {
        showCustomTitleBar();
        setStyleSheet(QString());
        // The dropped sheet's colours stay in the palette: back to the
        // inherited one.
        setPalette(QPalette());
    }
    // Focus starts in the address field, the only one the subscribe button depends on.
    m_ui->emailEdit->setFocus(Qt::OtherFocusReason);

    connect(m_ui->emailEdit, &QLineEdit::textChanged, this, &SubscriptionDialog::onEmailDataChanged);
    connect(m_service, &SubscriptionService::notifyErrorOccured, this, &SubscriptionDialog::onServiceFailed);
    connect(m_service, &SubscriptionService::notifyRequestDone, this, &SubscriptionDialog::onServiceDone);
}

SubscriptionDialog::~SubscriptionDialog()
{
    delete m_service;
    delete m_ui;
}

void SubscriptionDialog::showDialog(bool force, QWidget* parent, bool customTitleBar)
{
    // Without a settings store the flag cannot be read, so the dialog is shown even when not
    // forced.
    if (!force) {
        const QSettings* settings = applicationSettings();
        if (settings && settings->value(QLatin1String(hasSubscribedKey), false).toBool())
            return;
    }
    SubscriptionDialog dialog(parent, customTitleBar);
    // Adds a close button to whatever flags the dialog already has.
    dialog.setWindowFlags(dialog.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    dialog.exec();
}

// Connected by name through setupUi(), like the cancel slot below.
void SubscriptionDialog::on_subscribeButton_clicked()
{
    m_service->subscribe(m_ui->emailEdit->text().trimmed(), m_ui->nameEdit->text().trimmed());
}

void SubscriptionDialog::onEmailDataChanged(const QString& email)
{
    // Whitespace alone keeps the button disabled.
    m_ui->subscribeButton->setEnabled(!email.trimmed().isEmpty());
}

void SubscriptionDialog::onServiceFailed(const QString& hint)
{
    Utils::displayErrorMessage(this, tr("Sorry, subscribing the newsletter failed."), hint);
}

void SubscriptionDialog::onServiceDone()
{
    // Remembered before the box is shown, so that nothing that happens while
    // it is open can lose it.
    if (QSettings* settings = applicationSettings())
        settings->setValue(QLatin1String(hasSubscribedKey), true);

    QMessageBox box(this);
    box.setIconPixmap(QPixmap(QLatin1String(successIcon)));
    box.setWindowTitle(tr("Newsletter"));
    box.setText(tr("You have successfully subscribed to the Newsletter."));
    box.setInformativeText(tr("Thank you."));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    // The dialog closes as accepted only after the user dismisses the box.
    accept();
}

void SubscriptionDialog::on_cancelButton_clicked()
{
    reject();
}

} // namespace vrn
