/*
 * Fills the About dialog from the texts designed into its form. Those texts are used as %1
 * templates and captured before the first fill. Each setter stores its value and calls the
 * matching show method, so the labels can be rebuilt from stored values at any time. On a language
 * change, retranslateUi restores the templates, which are captured again, and every label is shown
 * anew.
 */
#include "aboutdialog.h"

#include "ui_aboutdialog.h"

#include "fileutils.h"
#include "uistylehandler.h"

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QUrl>

namespace vrn {

namespace {

const QSize pictureRequestSize(220, 220);

} // namespace

AboutDialog::AboutDialog(QWidget* parent, Qt::WindowFlags flags, bool customTitleBar)
    : CustomStyledDialog(parent, customTitleBar)
    , m_ui(new Ui::AboutDialog)
{
    // The given flags are added to the ones the base dialog has already set, not used in place of
    // them.
    setWindowFlags(flags | windowFlags());
    m_ui->setupUi(this);
    // This must run before the setters below, since they overwrite the label texts that serve as
    // templates.
    captureTemplates();
    // The form's own address text is the default link until setInternetLink replaces it.
    m_internetAddress = m_ui->m_velmoraUrl->text();

    setProductName(QCoreApplication::applicationName());
    setProductVersion(QCoreApplication::applicationVersion());
    setCopyrightYears(QDate::currentDate().toString(QStringLiteral("yyyy")));

    const UIStyleHandler style(font());
    m_ui->m_ProductName->setFont(style.fontBigger(3.0, 75));
    m_ui->m_ProductVersion->setFont(style.fontSmaller(1.0, 50));
    m_ui->m_copyrightLabel->setFont(style.fontSmaller(3.0, 50));
    m_ui->m_internet->setFont(style.fontSmaller(3.0, 50));
    m_ui->m_velmoraUrl->setFont(style.fontSmaller(3.0, 50));

    // Without a custom title bar the address is shown as a link at once; otherwise it stays plain
    // text until a link setter is called.
    if (!customTitleBar) {
        m_linkShown = true;
        showInternetLink();
    }
}

AboutDialog::~AboutDialog()
{
    delete m_ui;
}

void AboutDialog::captureTemplates()
{
    m_nameTemplate = m_ui->m_ProductName->text();
    m_versionTemplate = m_ui->m_ProductVersion->text();
    m_copyrightTemplate = m_ui->m_copyrightLabel->text();
}

void AboutDialog::setFullProductName(const QString& name)
{
    m_productName = name;
    m_fullProductName = true;
    showProductName();
}

void AboutDialog::setProductName(const QString& name)
{
    m_productName = name;
    m_fullProductName = false;
    showProductName();
}

void AboutDialog::showProductName()
{
    // A full name is shown as given; a plain name is inserted into the form's template at %1.
    m_ui->m_ProductName->setText(m_fullProductName ? m_productName : m_nameTemplate.arg(m_productName));
}

void AboutDialog::setProductVersion(const QString& version)
{
    m_productVersion = version;
    showProductVersion();
}

void AboutDialog::showProductVersion()
{
    m_ui->m_ProductVersion->setText(m_versionTemplate.arg(m_productVersion));
}

void AboutDialog::setCopyrightYears(const QString& years)
{
    m_copyrightYears = years;
    showCopyright();
}

void AboutDialog::showCopyright()
{
    m_ui->m_copyrightLabel->setText(m_copyrightTemplate.arg(m_copyrightYears));
}

void AboutDialog::setProductPicture(const QIcon& icon)
{
    // The icon is drawn at the size it actually offers for a 220 by 220 request, so it is never
    // scaled up beyond its largest image.
    m_ui->m_ProductPicture->setPixmap(icon.pixmap(icon.actualSize(pictureRequestSize), QIcon::Normal, QIcon::Off));
}

void AboutDialog::setProductPicture(const QImage& image)
{
    setProductPicture(QIcon(QPixmap::fromImage(image)));
}

void AboutDialog::setCredits(const QString& text)
{
    m_ui->m_Credits->setText(text);
}

void AboutDialog::setCreditsPath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A credits file that fails to open leaves the current credits as they are; its contents are
    // read as UTF-8.
    setCredits(QString::fromUtf8(file.readAll()));
}

void AboutDialog::setAcknowledgementsPath(const QString& path)
{
    m_acknowledgementsPath = path;
}

void AboutDialog::setAcknowledgementsFileName(const QString& name)
{
    m_acknowledgementsPath = FileUtils::resourceWithName(name);
}

void AboutDialog::on_m_Acknowledgement_clicked()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_acknowledgementsPath));
}

void AboutDialog::setBrandedLogo(const QImage& image)
{
    m_ui->m_companyLogo->hide();
    m_ui->m_copyrightLabel->hide();
    auto* logo = new QLabel(this);
    logo->setPixmap(QPixmap::fromImage(image));
    m_ui->m_logoLayout->addWidget(logo);
}

void AboutDialog::setInternetLink(const QString& address)
{
    m_internetAddress = address;
    m_linkShown = true;
    showInternetLink();
}

QColor AboutDialog::linkColor() const
{
    return m_linkColor;
}

void AboutDialog::setLinkColor(const QColor& color)
{
    m_linkColor = color;
    m_linkShown = true;
    showInternetLink();
}

void AboutDialog::showInternetLink()
{
    QLabel* label = m_ui->m_velmoraUrl;
    // The link form uses the label's own font and the link colour; before any link setter, and
    // when a custom title bar is used, the address stays plain.
    if (m_linkShown)
        label->setText(UIStyleHandler::makeLink(m_internetAddress, label->font(), m_linkColor.name(), false));
    else
        label->setText(m_internetAddress);
}

void AboutDialog::changeEvent(QEvent* event)
{
    CustomStyledDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // retranslateUi puts the form's template texts back, so they are captured again before the
    // stored values are shown.
    m_ui->retranslateUi(this);
    captureTemplates();
    showProductName();
    showProductVersion();
    showCopyright();
    showInternetLink();
}

} // namespace vrn
