/*
 * Wraps the toolkit's file dialogs so that each one opens in the folder the user last picked from,
 * and records the folder of whatever is chosen. The system* functions are the only place a dialog
 * is shown. When a hook is installed, they pass a request to it instead and reduce its list answer
 * to one path where one is expected. The get* functions work out a start folder from Settings,
 * call the matching system* function, then store the result's folder back in Settings. When no
 * Settings instance exists, start folders fall back to standard locations and nothing is stored.
 */
#include "fileutils.h"

#include "filedialoghook.h"
#include "settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace vrn {

namespace {

// Packs the arguments into one request and hands it to the installed hook; every caller checks
// first that a hook is installed.
QStringList askHook(FileDialogRequest::Kind kind, QWidget* parent, const QString& caption, const QString& dir,
                    const QString& filter, QString* selectedFilter)
{
    return fileDialogHook()(FileDialogRequest{kind, parent, caption, dir, filter, selectedFilter});
}

// Turns a list answer into the single path the one-file dialogs return; an empty list, as from a
// cancelled dialog, gives an empty string.
QString firstOf(const QStringList& paths)
{
    return paths.isEmpty() ? QString() : paths.first();
}

// Gives the absolute folder that contains the path, e.g. "/home/u/a.txt" gives "/home/u".
QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Without a Settings instance there is no remembered folder, so the documents root is used.
QString generalStartFolder()
{
    const Settings* settings = Settings::instance();
    return settings ? settings->lastFileDirectory() : FileUtils::documentsRoot();
}

QString locationStartFolder(QStandardPaths::StandardLocation location)
{
    const Settings* settings = Settings::instance();
    return settings ? settings->lastFileDirectory(location) : QStandardPaths::writableLocation(location);
}

// An empty path means the dialog was cancelled; returning early keeps the previously remembered
// folder.
void rememberGeneralFolder(const QString& path)
{
    if (path.isEmpty())
        return;
    if (Settings* settings = Settings::instance())
        settings->setLastFileDirectory(folderOf(path));
}

// Same as rememberGeneralFolder, but the folder is kept separately for each standard location, so
// a pick in one location does not move the start folder of another.
void rememberLocationFolder(QStandardPaths::StandardLocation location, const QString& path)
{
    if (path.isEmpty())
        return;
    if (Settings* settings = Settings::instance())
        settings->setLastFileDirectory(location, folderOf(path));
}

} // namespace

QString FileUtils::systemGetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString* selectedFilter)
{
    // The hook replaces the native dialog; its first answer is used and any extra entries are
    // ignored.
    if (fileDialogHook())
        return firstOf(askHook(FileDialogRequest::OpenFile, parent, caption, dir, filter, selectedFilter));
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

QStringList FileUtils::systemGetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                              const QString& filter, QString* selectedFilter)
{
    if (fileDialogHook())
        return askHook(FileDialogRequest::OpenFiles, parent, caption, dir, filter, selectedFilter);
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter, selectedFilter);
}

QString FileUtils::systemGetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString* selectedFilter)
{
    if (fileDialogHook())
        return firstOf(askHook(FileDialogRequest::SaveFile, parent, caption, dir, filter, selectedFilter));
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString FileUtils::systemGetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    // The hook gets no filter and no selected-filter pointer, since a folder dialog has neither.
    if (fileDialogHook())
        return firstOf(askHook(FileDialogRequest::ExistingDirectory, parent, caption, dir, QString(), nullptr));
    // ShowDirsOnly keeps files out of the list, so only folders can be picked.
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

QString FileUtils::getOpenFileName(QWidget* parent, const QString& caption, const QString& filter,
                                   QString* selectedFilter)
{
    const QString file = systemGetOpenFileName(parent, caption, generalStartFolder(), filter, selectedFilter);
    // Called even after a cancel; rememberGeneralFolder ignores the empty result.
    rememberGeneralFolder(file);
    return file;
}

QString FileUtils::getOpenFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                                   QString* selectedFilter)
{
    // Filters are joined with ";;", the separator the toolkit's dialogs use between filters, e.g.
    // {"Images (*.png)", "Text (*.txt)"} becomes "Images (*.png);;Text (*.txt)".
    return getOpenFileName(parent, caption, filters.join(QStringLiteral(";;")), selectedFilter);
}

QString FileUtils::getOpenFileName(QWidget* parent, QStandardPaths::StandardLocation location,
                                   const QString& caption, const QString& filter, QString* selectedFilter)
{
    const QString file =
        systemGetOpenFileName(parent, caption, locationStartFolder(location), filter, selectedFilter);
    // The choice is stored under the location, leaving the general last folder untouched.
    rememberLocationFolder(location, file);
    return file;
}

QString FileUtils::getOpenFileName(QWidget* parent, QStandardPaths::StandardLocation location,
                                   const QString& caption, const QStringList& filters, QString* selectedFilter)
{
    return getOpenFileName(parent, location, caption, filters.join(QStringLiteral(";;")), selectedFilter);
}

QStringList FileUtils::getOpenFileNames(QWidget* parent, const QString& caption, const QString& filter,
                                        QString* selectedFilter)
{
    const QStringList files = systemGetOpenFileNames(parent, caption, generalStartFolder(), filter, selectedFilter);
    // Only the folder of the first picked file is stored.
    rememberGeneralFolder(firstOf(files));
    return files;
}

QStringList FileUtils::getOpenFileNames(QWidget* parent, QStandardPaths::StandardLocation location,
                                        const QString& caption, const QString& filter, QString* selectedFilter)
{
    const QStringList files =
        systemGetOpenFileNames(parent, caption, locationStartFolder(location), filter, selectedFilter);
    rememberLocationFolder(location, firstOf(files));
    return files;
}

QString FileUtils::getExistingDirectory(QWidget* parent, QStandardPaths::StandardLocation location,
                                        const QString& caption)
{
    const QString folder = systemGetExistingDirectory(parent, caption, locationStartFolder(location));
    rememberLocationFolder(location, folder);
    return folder;
}

QString FileUtils::getExistingDirectory(QWidget* parent, const QString& caption)
{
    // Without a location, folders are started from and remembered under the documents location.
    return getExistingDirectory(parent, QStandardPaths::DocumentsLocation, caption);
}

QString FileUtils::getSaveFileName(QWidget* parent, QStandardPaths::StandardLocation location,
                                   const QString& caption, const QString& filter, const QString& fileName,
                                   QString* selectedFilter)
{
    QString start = fileName;
    // An absolute name is used as the start path as given. A relative one is placed in the last
    // general folder, or in the location's folder when that is not an existing folder. E.g.
    // "Untitled.txt" with last folder "/home/u/Docs" starts at "/home/u/Docs/Untitled.txt".
    if (QFileInfo(fileName).isRelative()) {
        QString folder = generalStartFolder();
        if (!QFileInfo(folder).isDir())
            folder = storageLocation(location);
        start = QDir(folder).absoluteFilePath(fileName);
    }
    const QString file = systemGetSaveFileName(parent, caption, start, filter, selectedFilter);
    // The folder is stored as the general one even when a location was given, so the location only
    // serves as a fallback start folder.
    rememberGeneralFolder(file);
    return file;
}

QString FileUtils::getSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                   const QString& fileName, QString* selectedFilter)
{
    return getSaveFileName(parent, QStandardPaths::DocumentsLocation, caption, filter, fileName, selectedFilter);
}

int FileUtils::displaySaveFileMessage(QWidget* parent, const QString& filePath, const QPixmap& icon)
{
    QMessageBox box(parent);
    // Without a pixmap, the standard question icon is shown.
    if (icon.isNull())
        box.setIcon(QMessageBox::Question);
    else
        box.setIconPixmap(icon);
    // A file name is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QObject::tr("Do you want to save the changes made to the document \"%1\"?")
                    .arg(QFileInfo(filePath).fileName()));
    box.setInformativeText(QObject::tr("Your changes will be lost if you don't save them."));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Save is the default button, so pressing Enter saves.
    box.setDefaultButton(QMessageBox::Save);
    return box.exec();
}

} // namespace vrn
