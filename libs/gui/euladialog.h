#pragma once

#include "vrngui_export.h"

#include "customstyleddialog.h"

#include <QMap>

class QFile;

namespace vrn {

namespace Ui {
class EulaDialog;
}

// Shows an end-user licence agreement in one or more languages; the user
// agrees (exec() gives Accepted), disagrees or closes it (Rejected), prints
// it or saves it as text or HTML.
class VRNGUI_EXPORT EulaDialog : public CustomStyledDialog
{
    Q_OBJECT
public:
    explicit EulaDialog(QWidget* parent = nullptr, bool customTitleBar = false);
    ~EulaDialog() override;

    // Replaces an earlier text of the same language.
    void setLicenseText(const QString& language, const QString& text);
    // Reads the whole file as UTF-8; a file that cannot be opened adds nothing.
    void setLicenseFile(const QString& language, QFile& file);
    // Marks the language as the one shown first when isDefault is set.
    void setLicenseFile(const QString& language, const QString& path, bool isDefault);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_m_PrintBtn_clicked();
    void on_m_SaveAsBtn_clicked();
    void on_m_LanguageList_currentIndexChanged(const QString& language);

private:
    Ui::EulaDialog* m_ui;
    QString m_defaultLanguage;
    QMap<QString, QString> m_texts;
};

} // namespace vrn
