/*
 * Shows the proxy service's stored settings in the page's form and writes them back. The button
 * ids double as the stored proxy configuration, so init checks the button whose id matches it and
 * apply stores the checked id. The server, port and authentication fields are enabled only for the
 * manual setting, and the credential fields only when authentication is also checked.
 */
#include "networkpreferencepage.h"

#include "proxyservice.h"
#include "ui_networkpreferencepage.h"

#include <QIntValidator>

namespace vrn {

namespace {

// The id of the manual button, matching the setId calls in the constructor.
const int ManualProxy = 2;

} // namespace

NetworkPreferencePage::NetworkPreferencePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::NetworkPreferencePage)
{
    ui->setupUi(this);
    // The heading is drawn bold and one point larger than the label's font from the form.
    QFont headingFont = ui->m_proxyLabel->font();
    headingFont.setWeight(QFont::Bold);
    headingFont.setPointSize(headingFont.pointSize() + 1);
    ui->m_proxyLabel->setFont(headingFont);

    // 0, 1 and ManualProxy are the stored configuration values that init and apply pass straight
    // through.
    ui->proxyConfigGroup->setId(ui->noProxyRadioButton, 0);
    ui->proxyConfigGroup->setId(ui->autoProxyRadioButton, 1);
    ui->proxyConfigGroup->setId(ui->manualProxyRadioButton, ManualProxy);
    // idClicked follows user clicks only, not setChecked, which is why init calls
    // onProxyConfigChanged itself.
    connect(ui->proxyConfigGroup, &QButtonGroup::idClicked, this, &NetworkPreferencePage::onProxyConfigChanged);
    // Lets only integers be typed; apply still asks isAcceptablePort before storing.
    ui->webProxyPortField->setValidator(new QIntValidator(ui->webProxyPortField));
}

NetworkPreferencePage::~NetworkPreferencePage()
{
    delete ui;
}

QString NetworkPreferencePage::name() const
{
    return tr("Network");
}

QString NetworkPreferencePage::tooltip() const
{
    return tr("Network Settings");
}

QIcon NetworkPreferencePage::icon() const
{
    return QIcon(QStringLiteral(":/vrn/images/PrefNetworkIcon.png"));
}

void NetworkPreferencePage::init()
{
    ProxyService* service = ProxyService::instance();
    const int config = service->proxyConfig();
    if (QAbstractButton* button = ui->proxyConfigGroup->button(config)) {
        button->setChecked(true);
    } else {
        // An unknown stored value checks nothing; an exclusive group needs
        // to let go for that.
        ui->proxyConfigGroup->setExclusive(false);
        for (QAbstractButton* each : ui->proxyConfigGroup->buttons())
            each->setChecked(false);
        ui->proxyConfigGroup->setExclusive(true);
    }
    // Sets the enablement for the loaded configuration before the fields are filled.
    onProxyConfigChanged(config);

    if (config == ManualProxy) {
        const bool required = service->authenticationRequired();
        ui->webProxyServerField->setText(service->proxyWebServer());
        ui->webProxyPortField->setText(service->proxyWebServerPort());
        ui->useAuthenticationCheckBox->setChecked(required);
        // Credentials are shown only when the service requires authentication.
        ui->usernameField->setText(required ? service->proxyUsername() : QString());
        ui->passwordField->setText(required ? service->proxyPassword() : QString());
    } else {
        ui->webProxyServerField->clear();
        ui->webProxyPortField->clear();
        ui->useAuthenticationCheckBox->setChecked(false);
        ui->usernameField->clear();
        ui->passwordField->clear();
    }
    // Called again now that the checkbox holds its loaded state, so the credential fields follow
    // it.
    onProxyConfigChanged(config);
}

bool NetworkPreferencePage::apply()
{
    // With no button checked this is -1, which is then stored as the configuration.
    const int config = ui->proxyConfigGroup->checkedId();
    QString server;
    QString port;
    QString user;
    QString password;
    bool required = false;
    if (config == ManualProxy) {
        server = ui->webProxyServerField->text().trimmed();
        port = ui->webProxyPortField->text();
        required = ui->useAuthenticationCheckBox->isChecked();
        if (required) {
            user = ui->usernameField->text();
            password = ui->passwordField->text();
        }
        // Only the manual setting checks the port; a refused port is focused and selected and
        // nothing is stored.
        if (!ProxyService::isAcceptablePort(port)) {
            ui->webProxyPortField->setFocus();
            ui->webProxyPortField->selectAll();
            return false;
        }
    }

    // Every value is written, so leaving the manual setting stores an empty server, port and
    // credentials.
    ProxyService* service = ProxyService::instance();
    service->setProxyConfig(config);
    service->setAuthenticationRequired(required);
    service->setProxyUsername(user);
    service->setProxyPassword(password);
    service->setProxyWebServer(server);
    service->setProxyWebServerPort(port);
    // Sent once, after all values are set.
    service->notiyProxyDidChange();
    return true;
}

void NetworkPreferencePage::onProxyConfigChanged(int id)
{
    const bool manual = id == ManualProxy;
    ui->webProxyLabel->setEnabled(manual);
    ui->webProxyServerField->setEnabled(manual);
    ui->webPortLabel->setEnabled(manual);
    ui->webProxyPortField->setEnabled(manual);
    ui->useAuthenticationCheckBox->setEnabled(manual);
    // The credential fields follow the checkbox only under the manual setting; otherwise they are
    // disabled whatever it shows.
    on_useAuthenticationCheckBox_clicked(manual && ui->useAuthenticationCheckBox->isChecked());
}

// Connected by name through setupUi, and also called directly with a computed state.
void NetworkPreferencePage::on_useAuthenticationCheckBox_clicked(bool checked)
{
    ui->usernameLabel->setEnabled(checked);
    ui->usernameField->setEnabled(checked);
    ui->passwordLabel->setEnabled(checked);
    ui->passwordField->setEnabled(checked);
}

} // namespace vrn
