/*
 * Binds a preferences form to the shared update service. init copies the service's switch and
 * interval into the widgets, and apply hands them back through serviceSettingsDidChange. The check
 * button starts a non-silent check with this page as the dialogs' parent.
 */
#include "updatepreferencepage.h"

#include "ui_updatepreferencepage.h"
#include "updateservice.h"

#include <QCoreApplication>

namespace vrn {

UpdatePreferencePage::UpdatePreferencePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_UpdatePreferencePage)
{
    ui->setupUi(this);
    initUi();
}

UpdatePreferencePage::~UpdatePreferencePage()
{
    delete ui;
}

void UpdatePreferencePage::initUi()
{
    // The label's designed text carries a %1 that becomes the application's name.
    ui->informationLabel->setText(ui->informationLabel->text().arg(QCoreApplication::applicationName()));
    // Each entry's data is its day count (30, 7 or 1), which init looks up and apply reads back.
    ui->checkIntervalPopup->addItem(tr("Monthly"), int(UpdateService::Monthly));
    ui->checkIntervalPopup->addItem(tr("Weekly"), int(UpdateService::Weekly));
    ui->checkIntervalPopup->addItem(tr("Daily"), int(UpdateService::Daily));
    connect(ui->checkNowButton, &QPushButton::clicked, this, &UpdatePreferencePage::checkForUpdates);
}

QString UpdatePreferencePage::name() const
{
    return tr("Updates");
}

QString UpdatePreferencePage::tooltip() const
{
    return tr("Software Update");
}

QIcon UpdatePreferencePage::icon() const
{
    return QIcon(QStringLiteral(":/vrn/images/PrefUpdateIcon.png"));
}

void UpdatePreferencePage::init()
{
    const UpdateService* service = UpdateService::instance();
    ui->automaticCheckBox->setChecked(service->isAutomaticCheckEnabled());
    ui->checkIntervalPopup->setCurrentIndex(
        ui->checkIntervalPopup->findData(int(service->checkInterval()), Qt::UserRole, Qt::MatchExactly));
}

bool UpdatePreferencePage::apply()
{
    // With no entry selected, currentData is invalid and toInt gives 0, which setCheckInterval
    // turns into Monthly.
    const int interval = ui->checkIntervalPopup->currentData().toInt();
    UpdateService::instance()->serviceSettingsDidChange(ui->automaticCheckBox->isChecked(),
                                                        static_cast<UpdateService::UpdateInterval>(interval));
    return true;
}

void UpdatePreferencePage::checkForUpdates()
{
    UpdateService::instance()->checkForUpdates(false, this);
}

} // namespace vrn
