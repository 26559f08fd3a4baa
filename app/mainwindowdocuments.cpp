// Saving the document and the question about unsaved changes.
#include "mainwindow.h"

#include "fractalmodel.h"
#include "qtsingleapplication.h"

#include "fileutils.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace {

// accept compares the selected filter against these exact strings, so they must match the filter
// list passed to the dialog.
const QString currentFormatFilter = QStringLiteral("velmora Fractal 2 (*.ypx)");
const QString obsoleteFormatFilter = QStringLiteral("velmora Fractal 1 (*.ypq)");

kelm::QtSingleApplication* framework()
{
    // Null when the application object is not a QtSingleApplication.
    return qobject_cast<kelm::QtSingleApplication*>(QCoreApplication::instance());
}

} // namespace

bool MainWindow::maybeSave()
{
    // The window's modified mark serves as the document's unsaved-changes flag.
    if (!isWindowModified())
        return true;
    QString name = QFileInfo(windowFilePath()).fileName();
    if (name.isEmpty())
        name = tr("untitled");
    switch (vrn::FileUtils::displaySaveFileMessage(this, name, QPixmap())) {
    case QMessageBox::Save:
        // Save may open Save As and be cancelled, or it may fail; the result is read from the
        // modified mark. For example, a cancelled Save As leaves the mark set and gives false.
        on_actionSave_triggered();
        return !isWindowModified();
    case QMessageBox::Discard:
        return true;
    // Any other answer, such as Cancel or closing the box, keeps the document open.
    default:
        return false;
    }
}

void MainWindow::on_actionSave_triggered()
{
    // A file the framework counts as new has no place on disk yet, so it goes through Save As.
    if (framework()->isNewFile(windowFilePath()))
        on_actionSaveAs_triggered();
    else
        saveDocument(windowFilePath(), -1);
}

// The proposal keeps the document's folder and base name with the current
// extension; the filter starts on the document's own format.
void MainWindow::on_actionSaveAs_triggered()
{
    const QFileInfo current(windowFilePath());
    // For example, "/home/u/spiral.ypq" is proposed as "/home/u/spiral.ypx".
    const QString proposed = QDir(current.absolutePath()).absoluteFilePath(current.completeBaseName() + ".ypx");
    // -1 asks about the document's own version.
    QString selectedFilter = m_model->isObsoleteFormat(-1) ? obsoleteFormatFilter : currentFormatFilter;
    const QString path = vrn::FileUtils::systemGetSaveFileName(this, tr("Save as..."), proposed,
                                                               currentFormatFilter + ";;" + obsoleteFormatFilter,
                                                               &selectedFilter);
    // Brings the window back to the front after the system dialog returns.
    activateWindow();
    if (path.isEmpty())
        return;
    // Format 1 writes the obsolete file format, and format 2 writes the current one.
    saveDocument(path, selectedFilter == obsoleteFormatFilter ? 1 : 2);
}

// Written through a temporary file: a failed save leaves the old file whole,
// says so, and keeps the modified mark.
bool MainWindow::saveDocument(const QString& path, int format)
{
    if (m_model->isObsoleteFormat(format)) {
        const auto answer = QMessageBox::question(
            this, tr("Obsolete file format"),
            tr("This is an obsolete velmora Fractal file format. Some fractal data cannot be saved "
               "with this file format. Save anyway?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        // A No answer opens Save As, and this call then reports false whatever that dialog does.
        if (answer != QMessageBox::Yes) {
            on_actionSaveAs_triggered();
            return false;
        }
    }
    QSaveFile file(path);
    if (!m_model->save(&file, format)) {
        QMessageBox::critical(this, tr("Save failed"),
                              tr("The document could not be saved to \"%1\".\n%2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    // Only after a successful write does the path become the document's path, the modified mark
    // clear and the path get listed as recent.
    setWindowFilePath(path);
    setWindowModified(false);
    framework()->prependRecentFile(path);
    return true;
}
