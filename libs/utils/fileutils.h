#pragma once

#include "inheritenum.h"
#include "vrnutils_export.h"

#include <QByteArray>
#include <QPixmap>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>

class QFileInfo;
class QWidget;

namespace vrn {

// Static functions for files and folders: the standard and per-user folders,
// the program's folder and resources, file dialogs that remember where the
// user was, the save-changes question, safe and free file names and folder
// operations.
class VRNUTILS_EXPORT FileUtils
{
public:
    // Locations beyond the toolkit's standard ones.
    enum NewLocations {
        // The per-user, non-roaming data folder of this application.
        ApplicationSupportLocation = 100
    };
    using Location = InheritEnum<NewLocations, QStandardPaths::StandardLocation>;

    FileUtils() = delete;

    // --- Folders and resources ------------------------------------------

    // The folder of a standard location (0 to 10) or of
    // ApplicationSupportLocation; empty for any other value and whenever the
    // system cannot name the folder.
    static QString storageLocation(Location location);

    // The per-user folders of this application. Each is worked out once and
    // then kept for the run; an empty result means the folder is unavailable
    // and is worked out again on the next call.
    static const QString& userApplicationSupportFolder(bool create);
    static const QString& userPreferencesFolderOSX();
    static const QString& userPreferencesFolderIOS();
    static const QString& userApplicationCacheFolder();
    static const QString& userLogFileFolder();
    static const QString& globalApplicationSupportFolder(bool create);
    static QString userPicturesFolder();
    static QString desktopPath();
    static QString documentsRoot();

    // The program's own folder and file, and paths derived from the folder.
    static const QString& applicationResourceFolder();
    static const QString& executablePath();
    static QString resourceWithName(const QString& name);
    static QString toolsFolder();
    static QString translationsFolder();
    static QString plugInsFolder();

    // A value of the host's ":/Info.ini" resource, or the default without it.
    static QVariant infoForKey(const QString& key, const QVariant& defaultValue);
    // The whole text of a style sheet file; empty when it cannot be read.
    static QString stylesheetWithResource(const QString& path);
    // Removes the toolkit's or the application's preferences file from the
    // preferences folder; true when it is gone.
    static bool deleteTrolltechCache(bool applicationFile);

    // --- Dialogs ----------------------------------------------------------

    // The toolkit's file dialogs, unchanged (or what a test installed with
    // setFileDialogHook). A cancelled dialog gives an empty result.
    static QString systemGetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString* selectedFilter);
    static QStringList systemGetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                              const QString& filter, QString* selectedFilter);
    static QString systemGetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString* selectedFilter);
    static QString systemGetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // Dialogs that start in the folder last used (in general or for a
    // location) and remember the folder of what the user picks.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter,
                                   QString* selectedFilter);
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                                   QString* selectedFilter);
    static QString getOpenFileName(QWidget* parent, QStandardPaths::StandardLocation location,
                                   const QString& caption, const QString& filter, QString* selectedFilter);
    static QString getOpenFileName(QWidget* parent, QStandardPaths::StandardLocation location,
                                   const QString& caption, const QStringList& filters, QString* selectedFilter);
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& filter,
                                        QString* selectedFilter);
    static QStringList getOpenFileNames(QWidget* parent, QStandardPaths::StandardLocation location,
                                        const QString& caption, const QString& filter, QString* selectedFilter);
    static QString getExistingDirectory(QWidget* parent, QStandardPaths::StandardLocation location,
                                        const QString& caption);
    static QString getExistingDirectory(QWidget* parent, const QString& caption);
    static QString getSaveFileName(QWidget* parent, QStandardPaths::StandardLocation location,
                                   const QString& caption, const QString& filter, const QString& fileName,
                                   QString* selectedFilter);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                   const QString& fileName, QString* selectedFilter);

    // Asks whether to save the changes to a document before it is closed;
    // returns QMessageBox::Save, Discard or Cancel.
    static int displaySaveFileMessage(QWidget* parent, const QString& filePath, const QPixmap& icon);

    // --- File names and file-system operations ------------------------------

    // The name made safe as a file name on every common file system.
    static QString cleanFileName(const QString& name);
    static bool isCleanFileName(const QString& name);
    // Whether nothing exists at the path yet (a document never saved).
    static bool isUntitled(const QString& path);
    // The file name, followed by "*" when the document is modified.
    static QString documentTitle(const QString& path, bool modified);
    static QByteArray encodeFileName(const QString& name);
    static QString decodeFileName(const char* name);
    static QString decodeFileName(const QByteArray& name);

    // The first free name base name + counter (+ "." + suffix) in the folder,
    // as a bare name or joined to the folder.
    static QString uniqueCountedFileName(const QString& dir, const QString& suffix, const QString& baseName,
                                         int counter);
    static QString uniqueCountedFilePath(const QString& dir, const QString& suffix, const QString& baseName,
                                         int counter);
    // A free absolute path for a file about to be written: the file's own
    // path when it is free, else one with a counter before the suffix.
    static QString createUniqueFileName(QFileInfo* file);
    static QString createUniqueFileName(const QString& path);
    static QString createUniqueFileName(const QString& dir, const QString& name);
    // A free path for a folder about to be created; creates nothing.
    static QString createUniqueDirectory(const QString& path);
    static QString createUniqueDir(const QString& path);

    // Creates the folder with its parents unless something is there already;
    // true when the folder is there and readable.
    static bool makePath(const QString& path);
    // Creates one folder level, hidden when asked; true when it was created.
    static bool mkdir(const QString& path, bool hidden);
    // Removes the folder with its contents; true when the folder is gone.
    static bool removeDir(const QString& path);

    // Desktop operations this platform does not offer: they do nothing.
    static void revealInFinder(const QString& path);
    static bool moveToTrash(const QString& path);
    static bool duplicateFileSystemItem(const QString& path);
};

} // namespace vrn
