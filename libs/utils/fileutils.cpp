/*
 * Resolves the user's and the application's standard folders, mostly through the platform's
 * special folders, and caches most of them in function-local statics once a non-empty path has
 * been found. Per-user data paths are a special folder followed by the organisation and
 * application names. An empty result means the folder is unavailable. Some getters create their
 * folder on every call, others only when asked. The file also reads keys from a bundled INI
 * resource, loads style sheet text and removes a preferences list file.
 */
#include "fileutils.h"

#include "specialfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace vrn {

namespace {

using sys::SpecialFolder;

QString specialFolder(SpecialFolder folder)
{
    return sys::specialFolderPath(folder);
}

// The application's own folder below a per-user data folder: the organisation
// and application names, each where it is set. Empty when the system names no
// data folder, so that nothing is ever placed under the file-system root.
QString applicationFolderBelow(SpecialFolder folder)
{
    QString path = specialFolder(folder);
    if (path.isEmpty())
        return QString();
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    // With organisation "Org" and application "App", a data folder D gives D/Org/App; with no
    // organisation name, D/App.
    if (!organisation.isEmpty())
        path += QDir::separator() + organisation;
    if (!application.isEmpty())
        path += QDir::separator() + application;
    return path;
}

// Creates a folder with its parents when it is missing; an unavailable
// (empty) folder is left alone.
void createIfMissing(const QString& path)
{
    if (!path.isEmpty() && !QFileInfo(path).isDir())
        QDir().mkpath(path);
}

} // namespace

QString FileUtils::storageLocation(Location location)
{
    // Switches on int because ApplicationSupportLocation is not one of QStandardPaths' values; any
    // location not listed gives an empty string.
    switch (static_cast<int>(location)) {
    case QStandardPaths::DesktopLocation:
        return specialFolder(SpecialFolder::Desktop);
    case QStandardPaths::DocumentsLocation:
        return specialFolder(SpecialFolder::Documents);
    case QStandardPaths::FontsLocation:
        return specialFolder(SpecialFolder::Fonts);
    case QStandardPaths::ApplicationsLocation:
        return specialFolder(SpecialFolder::Programs);
    case QStandardPaths::MusicLocation:
        return specialFolder(SpecialFolder::Music);
    case QStandardPaths::MoviesLocation:
        return specialFolder(SpecialFolder::Videos);
    case QStandardPaths::PicturesLocation:
        return specialFolder(SpecialFolder::Pictures);
    case QStandardPaths::TempLocation:
        return QDir::tempPath();
    case QStandardPaths::HomeLocation:
        return QDir::homePath();
    case QStandardPaths::DataLocation:
        return applicationFolderBelow(SpecialFolder::RoamingApplicationData);
    case QStandardPaths::CacheLocation: {
        const QString data = applicationFolderBelow(SpecialFolder::RoamingApplicationData);
        // The cache folder is the data folder plus "cache", for example D/Org/App/cache, and stays
        // empty when the data folder is.
        return data.isEmpty() ? QString() : data + QDir::separator() + QStringLiteral("cache");
    }
    case ApplicationSupportLocation:
        return applicationFolderBelow(SpecialFolder::LocalApplicationData);
    default:
        return QString();
    }
}

const QString& FileUtils::userApplicationSupportFolder(bool create)
{
    static QString folder;
    // The result keeps a trailing separator. While the location is empty nothing is cached, so
    // each call tries again.
    if (folder.isEmpty()) {
        const QString location = storageLocation(ApplicationSupportLocation);
        if (!location.isEmpty())
            folder = location + QDir::separator();
    }
    if (create && !folder.isEmpty())
        makePath(folder);
    return folder;
}

const QString& FileUtils::userPreferencesFolderOSX()
{
    static QString folder;
    // Unlike userApplicationSupportFolder(), this path has no trailing separator and is created on
    // every call when missing.
    if (folder.isEmpty())
        folder = storageLocation(ApplicationSupportLocation);
    createIfMissing(folder);
    return folder;
}

const QString& FileUtils::userPreferencesFolderIOS()
{
    static QString folder;
    // Resolved the same way as the OSX folder, with its own cache.
    if (folder.isEmpty())
        folder = storageLocation(ApplicationSupportLocation);
    createIfMissing(folder);
    return folder;
}

const QString& FileUtils::userApplicationCacheFolder()
{
    static QString folder;
    if (folder.isEmpty())
        folder = storageLocation(QStandardPaths::CacheLocation);
    createIfMissing(folder);
    return folder;
}

const QString& FileUtils::userLogFileFolder()
{
    static QString folder;
    if (folder.isEmpty()) {
        const QString support = userApplicationSupportFolder(true);
        // The support folder ends in a separator, so "logs" is appended directly: D/Org/App/ gives
        // D/Org/App/logs.
        if (!support.isEmpty())
            folder = support + QStringLiteral("logs");
    }
    createIfMissing(folder);
    return folder;
}

const QString& FileUtils::globalApplicationSupportFolder(bool create)
{
    static QString folder;
    if (folder.isEmpty()) {
        // The organisation domain is preferred over its name. With neither set, the folder is the
        // home folder plus the application name, for example ~/App/. The path is never empty, so
        // it is computed only once.
        QString owner = QCoreApplication::organizationDomain();
        if (owner.isEmpty())
            owner = QCoreApplication::organizationName();
        QString relative;
        if (!owner.isEmpty())
            relative = owner + QDir::separator();
        relative += QCoreApplication::applicationName();
        folder = QDir(QDir::homePath()).filePath(relative) + QDir::separator();
    }
    if (create)
        makePath(folder);
    return folder;
}

QString FileUtils::userPicturesFolder()
{
    return storageLocation(QStandardPaths::PicturesLocation);
}

QString FileUtils::desktopPath()
{
    return storageLocation(QStandardPaths::DesktopLocation);
}

QString FileUtils::documentsRoot()
{
    return storageLocation(QStandardPaths::DocumentsLocation);
}

const QString& FileUtils::applicationResourceFolder()
{
    static QString folder;
    // The running executable's folder, made absolute and cleaned once, then reused by the
    // resource, tools, translations and plug-in getters.
    if (folder.isEmpty())
        folder = QDir::cleanPath(QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath());
    return folder;
}

const QString& FileUtils::executablePath()
{
    static QString path;
    if (path.isEmpty())
        path = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    return path;
}

QString FileUtils::resourceWithName(const QString& name)
{
    return QDir(applicationResourceFolder()).absoluteFilePath(name);
}

QString FileUtils::toolsFolder()
{
    return applicationResourceFolder();
}

QString FileUtils::translationsFolder()
{
    return applicationResourceFolder() + QStringLiteral("/translations");
}

QString FileUtils::plugInsFolder()
{
    return applicationResourceFolder() + QStringLiteral("/plugins");
}

QVariant FileUtils::infoForKey(const QString& key, const QVariant& defaultValue)
{
    // Opened once from the bundled ":/Info.ini" resource and kept for the rest of the process; a
    // missing key yields defaultValue.
    static QSettings* const info = new QSettings(QStringLiteral(":/Info.ini"), QSettings::IniFormat);
    return info->value(key, defaultValue);
}

QString FileUtils::stylesheetWithResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();
    // The bytes are decoded as UTF-8 up to the first zero byte; a file that cannot be opened gives
    // a null string.
    return QString::fromUtf8(bytes.constData());
}

bool FileUtils::deleteTrolltechCache(bool applicationFile)
{
    const QString folder = userPreferencesFolderOSX();
    // An unavailable preferences folder and a missing file both count as success; false comes only
    // from a failed removal.
    if (folder.isEmpty())
        return true;
    // With domain "dom" and application "App", the application file is <folder>/dom.App.plist.
    const QString path = applicationFile
        ? folder + QLatin1Char('/') + QCoreApplication::organizationDomain() + QLatin1Char('.')
            + QCoreApplication::applicationName() + QStringLiteral(".plist")
        : folder + QStringLiteral("/com.trolltech.plist");
    if (!QFile::exists(path))
        return true;
    return QFile::remove(path);
}

} // namespace vrn
