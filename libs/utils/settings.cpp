/*
 * Wraps one QSettings store with typed getters and setters for fixed keys, each falling back to a
 * default when nothing is stored. A process-wide instance is made lazily on the application's
 * settings, or registered explicitly. Folder getters also check that a stored folder still exists
 * and otherwise answer a standard folder instead.
 */
#include "settings.h"

#include "applicationsettings.h"
#include "fileutils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace vrn {

namespace {

const QString kVersion = QStringLiteral("/general/version");
const QString kLastFileDirectory = QStringLiteral("/general/lastFileDirectory");
const QString kGeometryRect = QStringLiteral("/mainwindow/geometry/rect");
const QString kGeometryPos = QStringLiteral("/mainwindow/geometry/pos");
const QString kGeometrySize = QStringLiteral("/mainwindow/geometry/size");
const QString kGeometryMaximized = QStringLiteral("/mainwindow/geometry/maximized");
const QString kState = QStringLiteral("/mainwindow/state");
const QString kLanguage = QStringLiteral("/general/UILanguage");
// Spelled as stored by every earlier release.
const QString kHasSubscribed = QStringLiteral("/general/HasSubscibed");
const QString kRecentFiles = QStringLiteral("/general/recentFileList");
const QString kTranslationService = QStringLiteral("/service/gTranslate");
const QString kDefaultTranslationService = QStringLiteral("https://translate.google.com");

// The key of the last folder of a standard location; empty for locations
// without one of their own.
QString locationKey(int location)
{
    // Ordered as QStandardPaths' location values 0 (Desktop) to 10 (Cache), so a location indexes
    // its own name: DocumentsLocation, value 1, gives the key /general/DocumentsLocation.
    static const char* const names[] = {"Desktop", "Documents", "Fonts", "Applications", "Music", "Movies",
                                        "Pictures", "Temp", "Home", "Data", "Cache"};
    // Negative or larger values have no name here and get an empty key.
    if (location < 0 || location > QStandardPaths::CacheLocation)
        return QString();
    return QStringLiteral("/general/%1Location").arg(QLatin1String(names[location]));
}

} // namespace

Settings* Settings::_sInstance = nullptr;

Settings::Settings(QSettings* settings)
    : m_settings(settings)
{
}

Settings::~Settings() = default;

Settings* Settings::instance()
{
    if (!_sInstance) {
        QSettings* store = applicationSettings();
        // Nothing is registered in this case, so a later call tries again once a store exists.
        if (!store)
            return nullptr;
        registerInstance(new Settings(store));
    }
    return _sInstance;
}

void Settings::registerInstance(Settings* instance)
{
    if (_sInstance == instance)
        return;
    // Callers must drop any pointer to the old instance, which is deleted here.
    delete _sInstance;
    _sInstance = instance;
}

QSettings* Settings::settings() const
{
    return m_settings;
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue) const
{
    // Every typed accessor goes through this pair, reading and writing the held store directly.
    return m_settings->value(key, defaultValue);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
}

void Settings::sync()
{
    m_settings->sync();
}

QString Settings::applicationVersion() const
{
    // With nothing stored, the running application's own version is answered.
    return value(kVersion, QCoreApplication::applicationVersion()).toString();
}

void Settings::setApplicationVersion(const QString& version)
{
    setValue(kVersion, version);
}

QString Settings::lastFileDirectory() const
{
    const QString documents = FileUtils::documentsRoot();
    const QString stored = value(kLastFileDirectory, documents).toString();
    // A stored folder that has since been removed or renamed is not returned; the documents root
    // is, as on first use.
    return QFileInfo::exists(stored) ? stored : documents;
}

QString Settings::lastFileDirectory(QStandardPaths::StandardLocation location) const
{
    const QString standard = QStandardPaths::writableLocation(location);
    QString key = locationKey(location);
    // Locations without a key of their own share the general last folder, but the value still
    // defaults to that location's writable folder.
    if (key.isEmpty())
        key = kLastFileDirectory;
    const QString stored = value(key, standard).toString();
    return QFileInfo::exists(stored) ? stored : standard;
}

void Settings::setLastFileDirectory(const QString& path)
{
    setValue(kLastFileDirectory, path);
}

void Settings::setLastFileDirectory(QStandardPaths::StandardLocation location, const QString& path)
{
    const QString key = locationKey(location);
    // For such locations nothing is stored, unlike the getter, which reads the general key.
    if (!key.isEmpty())
        setValue(key, path);
}

QByteArray Settings::mainWindowGeometry() const
{
    return value(kGeometryRect, QByteArray()).toByteArray();
}

void Settings::setMainWindowGeometry(const QByteArray& geometry)
{
    setValue(kGeometryRect, geometry);
}

QPoint Settings::mainWindowPosition(const QPoint& defaultValue) const
{
    return value(kGeometryPos, defaultValue).toPoint();
}

void Settings::setMainWindowPosition(const QPoint& position)
{
    setValue(kGeometryPos, position);
}

QSize Settings::mainWindowSize(const QSize& defaultValue) const
{
    return value(kGeometrySize, defaultValue).toSize();
}

void Settings::setMainWindowSize(const QSize& size)
{
    setValue(kGeometrySize, size);
}

bool Settings::isMainWindowMaximized() const
{
    return value(kGeometryMaximized, false).toBool();
}

void Settings::setIsMainWindowMaximized(bool maximized)
{
    setValue(kGeometryMaximized, maximized);
}

QByteArray Settings::mainWindowState() const
{
    return value(kState, QByteArray()).toByteArray();
}

void Settings::setMainWindowState(const QByteArray& state)
{
    setValue(kState, state);
}

QString Settings::language() const
{
    return value(kLanguage, QString()).toString();
}

void Settings::setLanguage(const QString& language)
{
    setValue(kLanguage, language);
}

bool Settings::hasSubscribed() const
{
    return value(kHasSubscribed, false).toBool();
}

void Settings::setHasSubscribed(bool subscribed)
{
    setValue(kHasSubscribed, subscribed);
}

QStringList Settings::recentFiles() const
{
    // Stored as one list under a single key, so the whole list is rewritten on every change.
    return value(kRecentFiles, QStringList()).toStringList();
}

void Settings::setRecentFiles(const QStringList& files)
{
    setValue(kRecentFiles, files);
}

QString Settings::googleTranslationServiceUrl() const
{
    // The service address comes from settings when one was stored, else the built-in default.
    return value(kTranslationService, kDefaultTranslationService).toString();
}

void Settings::setGoogleTranslationServiceUrl(const QString& url)
{
    setValue(kTranslationService, url);
}

} // namespace vrn
