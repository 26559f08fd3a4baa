/*
 * Holds licence texts keyed by language and shows the one picked in a combo box. The box is
 * refilled at each show, with the default language preselected. Print goes through a print dialog
 * on the text view. Save As writes plain text or UTF-8 HTML through QSaveFile, so a failed write
 * leaves any existing file in place.
 */
#include "euladialog.h"

#include "ui_euladialog.h"

#include "fileutils.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTimer>

namespace vrn {

namespace {

const int raiseDelayMs = 200;

} // namespace

EulaDialog::EulaDialog(QWidget* parent, bool customTitleBar)
    : CustomStyledDialog(parent, customTitleBar)
    , m_ui(new Ui::EulaDialog)
{
    // Through CustomStyledDialog::setWindowFlags, the stay-on-top hint goes to the helper when the
    // drawn title bar is on.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_ui->setupUi(this);
    // Raises the dialog once more shortly after construction.
    QTimer::singleShot(raiseDelayMs, this, &QWidget::raise);
}

EulaDialog::~EulaDialog()
{
    delete m_ui;
}

void EulaDialog::setLicenseText(const QString& language, const QString& text)
{
    m_texts.insert(language, text);
}

void EulaDialog::setLicenseFile(const QString& language, QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        return;
    setLicenseText(language, QString::fromUtf8(file.read(file.size())));
    file.close();
}

void EulaDialog::setLicenseFile(const QString& language, const QString& path, bool isDefault)
{
    // The default is recorded even when the file cannot be read. showEvent then finds no matching
    // entry and selects the first language.
    if (isDefault)
        m_defaultLanguage = language;
    QFile file(path);
    setLicenseFile(language, file);
}

void EulaDialog::showEvent(QShowEvent* event)
{
    QComboBox* list = m_ui->m_LanguageList;
    list->clear();
    // A QMap iterates its keys in sorted order, so the list is alphabetical and position matches
    // the combo index. With no match, index 0 is selected.
    int current = 0;
    int position = 0;
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it, ++position) {
        list->addItem(it.key());
        if (it.key() == m_defaultLanguage)
            current = position;
    }
    list->setCurrentIndex(current);
    // Called directly so the view shows the selected text even when setCurrentIndex changes
    // nothing. With no texts, the view is cleared.
    on_m_LanguageList_currentIndexChanged(list->currentText());
    CustomStyledDialog::showEvent(event);
}

void EulaDialog::on_m_LanguageList_currentIndexChanged(const QString& language)
{
    m_ui->m_LicenseView->setText(m_texts.value(language));
}

void EulaDialog::on_m_PrintBtn_clicked()
{
    QPrinter printer(QPrinter::ScreenResolution);
    // The print dialog's parent is this dialog; deleteLater frees it once exec has returned.
    auto* dialog = new QPrintDialog(&printer, this);
    dialog->setWindowTitle(tr("Print EULA"));
    if (dialog->exec() == QDialog::Accepted)
        m_ui->m_LicenseView->print(&printer);
    dialog->deleteLater();
}

void EulaDialog::on_m_SaveAsBtn_clicked()
{
    const QString filters = tr("Text File(*.txt);;HTML File(*.html)");
    QString selectedFilter;
    const QString fileName = FileUtils::systemGetSaveFileName(this, tr("Save EULA"),
                                                              QDir::homePath() + QStringLiteral("/EULA.txt"),
                                                              filters, &selectedFilter);
    if (fileName.isEmpty())
        return;

    const QTextDocument* document = m_ui->m_LicenseView->document();
    // The HTML filter is the second entry of the filter list; any other choice saves plain text.
    const bool asHtml = selectedFilter == filters.split(QStringLiteral(";;")).value(1);
    // The HTML names its encoding, so that browsers read the UTF-8 bytes
    // (umlauts of the German text) as such.
    const QString content = asHtml ? document->toHtml(QByteArrayLiteral("utf-8")) : document->toPlainText();

    QSaveFile file(fileName);
    // The steps short-circuit: open, then write, then commit, which replaces the target only if
    // all of them succeed. Any failure falls through to the message with the file's error.
    if (file.open(QIODevice::WriteOnly) && file.write(content.toUtf8()) >= 0 && file.commit())
        return;
    Utils::displayErrorMessage(this, tr("The agreement could not be saved to \"%1\".").arg(QDir::toNativeSeparators(fileName)),
                               file.errorString());
}

void EulaDialog::changeEvent(QEvent* event)
{
    CustomStyledDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

} // namespace vrn
