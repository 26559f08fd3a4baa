/*
 * Wraps a designer form. The getters and the setter read and write its fields directly, so they
 * give the values at the moment of the call, whether or not the dialog was accepted.
 */
#include "authenticationdialog.h"

#include "ui_authenticationdialog.h"

namespace vrn {

AuthenticationDialog::AuthenticationDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::AuthenticationDialog)
{
    ui->setupUi(this);
}

AuthenticationDialog::~AuthenticationDialog()
{
    delete ui;
}

QString AuthenticationDialog::username() const
{
    return ui->usernameField->text().trimmed();
}

QString AuthenticationDialog::password() const
{
    return ui->passwordField->text();
}

bool AuthenticationDialog::rememberPassword()
{
    return ui->rememberPasswordCheckBox->isChecked();
}

void AuthenticationDialog::setUsername(const QString& name)
{
    ui->usernameField->setText(name);
}

} // namespace vrn
