#pragma once

#include "vrnutils_export.h"

#include <QDialog>

namespace vrn {

namespace Ui {
class AuthenticationDialog;
}

// Asks for the user name and password of an HTTP proxy.
class VRNUTILS_EXPORT AuthenticationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AuthenticationDialog(QWidget* parent = nullptr);
    ~AuthenticationDialog() override;

    // Trimmed at both ends.
    QString username() const;
    // As typed.
    QString password() const;
    bool rememberPassword();
    void setUsername(const QString& name);

private:
    Ui::AuthenticationDialog* ui;
};

} // namespace vrn
