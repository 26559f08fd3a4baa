#pragma once

#include "vrngui_export.h"

#include "customstyleddialog.h"

#include <QColor>

class QIcon;
class QImage;

namespace vrn {

namespace Ui {
class AboutDialog;
}

// The standard About box: product picture, name and version, credits, the
// maker's logo with the copyright line, the internet link and a button that
// opens the acknowledgements document. The host fills it and runs exec().
class VRNGUI_EXPORT AboutDialog : public CustomStyledDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor)
public:
    explicit AboutDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                         bool customTitleBar = false);
    ~AboutDialog() override;

    // Shows the name as it is, without the "%0" template.
    void setFullProductName(const QString& name);
    void setProductName(const QString& name);
    void setProductVersion(const QString& version);
    void setCopyrightYears(const QString& years);
    void setProductPicture(const QIcon& icon);
    void setProductPicture(const QImage& image);
    void setCredits(const QString& text);
    void setCreditsPath(const QString& path);
    void setAcknowledgementsPath(const QString& path);
    // A name relative to the application's resource folder.
    void setAcknowledgementsFileName(const QString& name);
    void setBrandedLogo(const QImage& image);
    // A host name without scheme; shown as a link to "http://" and the name.
    void setInternetLink(const QString& address);

    QColor linkColor() const;
    void setLinkColor(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_m_Acknowledgement_clicked();

private:
    void captureTemplates();
    void showProductName();
    void showProductVersion();
    void showCopyright();
    void showInternetLink();

    Ui::AboutDialog* m_ui;
    QString m_nameTemplate;
    QString m_versionTemplate;
    QString m_copyrightTemplate;
    QString m_acknowledgementsPath;
    QColor m_linkColor;

    // What the dialog was given, kept so that a change of language can show
    // it again in the new templates.
    QString m_productName;
    bool m_fullProductName = false;
    QString m_productVersion;
    QString m_copyrightYears;
    QString m_internetAddress;
    bool m_linkShown = false;
};

} // namespace vrn
