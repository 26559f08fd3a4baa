#pragma once

#include "preferencespage.h"
#include "vrnutils_export.h"

#include <QWidget>

namespace vrn {

class Ui_UpdatePreferencePage;

// The preferences page of the update check: switches automatic checks on or
// off, chooses their interval and checks at once. It keeps no settings of its
// own; everything lives in the update service.
class VRNUTILS_EXPORT UpdatePreferencePage : public QWidget, public PreferencesPage
{
    Q_OBJECT
public:
    explicit UpdatePreferencePage(QWidget* parent = nullptr);
    ~UpdatePreferencePage() override;

    QString name() const override;
    QString tooltip() const override;
    QIcon icon() const override;
    void init() override;
    bool apply() override;

    // Completes the form: the application's name, the interval entries.
    void initUi();

private slots:
    void checkForUpdates();

private:
    Ui_UpdatePreferencePage* ui;
};

} // namespace vrn
