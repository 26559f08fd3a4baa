#pragma once

#include "preferencespage.h"
#include "vrnutils_export.h"

#include <QWidget>

namespace vrn {

namespace Ui {
class NetworkPreferencePage;
}

// The preferences page on which the user chooses how requests reach the
// internet: directly, through a detected proxy or through a manual HTTP
// proxy with an optional log-in. It loads from and stores into ProxyService.
class VRNUTILS_EXPORT NetworkPreferencePage : public QWidget, public PreferencesPage
{
    Q_OBJECT
public:
    explicit NetworkPreferencePage(QWidget* parent = nullptr);
    ~NetworkPreferencePage() override;

    QString name() const override;
    QString tooltip() const override;
    QIcon icon() const override;
    void init() override;
    // False, storing nothing, when the manual proxy's port is no port number.
    bool apply() override;

private slots:
    void onProxyConfigChanged(int id);
    void on_useAuthenticationCheckBox_clicked(bool checked);

private:
    Ui::NetworkPreferencePage* ui;
};

} // namespace vrn
