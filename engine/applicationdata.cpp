/*
 * Wraps the application's QSettings with typed getters and setters at fixed keys, and holds the
 * bookmark and preset libraries. The constructor registers the engine's resources so the built-in
 * library paths resolve. It also turns the stored first-run flag into a process-wide tutorial
 * flag. load() reads the user files from the support folder and falls back to the built-in
 * bookmarks, while factory presets come only from resources. save() writes back only the files
 * that load() did not mark to keep.
 */
#include "applicationdata.h"

#include "libraryfile.h"

#include <fileutils.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

// Kept outside any namespace, as Q_INIT_RESOURCE requires.
static void initEngineResources()
{
    Q_INIT_RESOURCE(engine);
}

namespace {

const char MainSettingsGroup[] = "MainSettings";

// A function-local static, shared by every instance for the life of the process.
bool& tutorialPendingFlag()
{
    static bool pending = false;
    return pending;
}

// A user file that exists but can not be read is kept for the user to rescue.
bool mustKeep(LibraryFile::ReadResult result)
{
    return result != LibraryFile::Loaded && result != LibraryFile::Missing;
}

} // namespace

const QString ApplicationData::BookmarksFileName = QStringLiteral("bookmarks.dat");
const QString ApplicationData::PresetsFileName = QStringLiteral("presets.dat");
const QString ApplicationData::BuiltInBookmarksPath = QStringLiteral(":/data/bookmarks.dat");
const QString ApplicationData::BuiltInPresetsPath = QStringLiteral(":/data/presets.dat");

ApplicationData::ApplicationData(QSettings* settings)
    : m_supportFolder(vrn::FileUtils::userApplicationSupportFolder(false))
    , m_settings(settings)
{
    initEngineResources();
    // firstRun() is read before setFirstRun(false) clears it, so the tutorial is pending only on
    // the first launch.
    setTutorialPending(firstRun());
    setFirstRun(false);
}

ApplicationData::~ApplicationData() = default;

QSettings* ApplicationData::settings() const
{
    return m_settings;
}

bool ApplicationData::contains(const QString& key, const QString& group) const
{
    // Enters the given group and leaves it again, so the settings object's current group is
    // unchanged afterwards.
    m_settings->beginGroup(group);
    const bool found = m_settings->contains(key);
    m_settings->endGroup();
    return found;
}

QVariant ApplicationData::value(const QString& key, const QVariant& defaultValue) const
{
    // value() and setValue() always work inside the MainSettings group.
    m_settings->beginGroup(QLatin1String(MainSettingsGroup));
    const QVariant result = m_settings->value(key, defaultValue);
    m_settings->endGroup();
    return result;
}

void ApplicationData::setValue(const QString& key, const QVariant& value)
{
    m_settings->beginGroup(QLatin1String(MainSettingsGroup));
    m_settings->setValue(key, value);
    m_settings->endGroup();
}

QString ApplicationData::uiLanguage() const
{
    return m_settings->value(QStringLiteral("/general/UILanguage"), QString()).toString();
}

void ApplicationData::setUiLanguage(const QString& language)
{
    m_settings->setValue(QStringLiteral("/general/UILanguage"), language);
}

bool ApplicationData::showTemplateChooser() const
{
    return m_settings->value(QStringLiteral("/general/showTemplateChooser"), true).toBool();
}

void ApplicationData::setShowTemplateChooser(bool show)
{
    m_settings->setValue(QStringLiteral("/general/showTemplateChooser"), show);
}

bool ApplicationData::firstRun() const
{
    return m_settings->value(QStringLiteral("/general/firstRun"), true).toBool();
}

void ApplicationData::setFirstRun(bool firstRun)
{
    m_settings->setValue(QStringLiteral("/general/firstRun"), firstRun);
}

bool ApplicationData::confirmUnsavedChanges() const
{
    return m_settings->value(QStringLiteral("general/confirmUnsavedChanges"), true).toBool();
}

void ApplicationData::setConfirmUnsavedChanges(bool confirm)
{
    m_settings->setValue(QStringLiteral("/general/confirmUnsavedChanges"), confirm);
}

QColor ApplicationData::backgroundColor() const
{
    // Stored as the colour's #rrggbb name, with black as the default.
    return QColor(m_settings->value(QStringLiteral("/fractal/bgColor"), QStringLiteral("#000000")).toString());
}

void ApplicationData::setBackgroundColor(const QColor& color)
{
    m_settings->setValue(QStringLiteral("/fractal/bgColor"), color.name());
}

QSize ApplicationData::defaultSize() const
{
    // 800 x 600 when nothing is stored yet.
    return m_settings->value(QStringLiteral("/fractal/defaultSize"), QSize(800, 600)).toSize();
}

void ApplicationData::setDefaultSize(const QSize& size)
{
    m_settings->setValue(QStringLiteral("/fractal/defaultSize"), size);
}

QMap<QString, Bookmark>& ApplicationData::bookmarks()
{
    return m_bookmarks;
}

QMap<QString, Preset>& ApplicationData::factoryPresets()
{
    return m_factoryPresets;
}

QMap<QString, Preset>& ApplicationData::userPresets()
{
    return m_userPresets;
}

void ApplicationData::load()
{
    // An empty path means the support folder is unknown, which is treated like a missing file.
    const QString bookmarksPath = supportFilePath(BookmarksFileName);
    const LibraryFile::ReadResult bookmarks = bookmarksPath.isEmpty()
        ? LibraryFile::Missing
        : LibraryFile::readBookmarks(bookmarksPath, m_bookmarks);
    // Remembers a file that is present but unreadable, so save() leaves it untouched.
    m_keepBookmarksFile = mustKeep(bookmarks);
    if (bookmarks != LibraryFile::Loaded) {
        // Drops any partly read entries before falling back to the built-in bookmarks.
        m_bookmarks.clear();
        LibraryFile::readBookmarks(BuiltInBookmarksPath, m_bookmarks);
    }

    const QString presetsPath = supportFilePath(PresetsFileName);
    const LibraryFile::ReadResult presets = presetsPath.isEmpty()
        ? LibraryFile::Missing
        : LibraryFile::readPresets(presetsPath, m_userPresets);
    m_keepPresetsFile = mustKeep(presets);
    // User presets have no built-in fallback and stay empty.
    if (presets != LibraryFile::Loaded)
        m_userPresets.clear();

    // Factory presets are always reloaded from resources, never from the support folder.
    m_factoryPresets.clear();
    LibraryFile::readPresets(BuiltInPresetsPath, m_factoryPresets);
}

bool ApplicationData::save()
{
    bool saved = true;
    if (!m_keepBookmarksFile) {
        const QString path = supportFilePath(BookmarksFileName);
        // An unknown support folder counts as a failed save.
        saved = !path.isEmpty() && LibraryFile::writeBookmarks(path, m_bookmarks);
    }
    if (!m_keepPresetsFile) {
        const QString path = supportFilePath(PresetsFileName);
        // The earlier result comes last, so the presets file is still written when the bookmarks
        // failed.
        saved = !path.isEmpty() && LibraryFile::writePresets(path, m_userPresets) && saved;
    }
    return saved;
}

bool ApplicationData::tutorialPending()
{
    return tutorialPendingFlag();
}

void ApplicationData::setTutorialPending(bool pending)
{
    tutorialPendingFlag() = pending;
}

// A relative name lives in the support folder, whose missing folders are
// made on the way; an absolute name (resources included) is used unchanged.
// Empty when the support folder is not known: nothing is then read or
// written in its place.
QString ApplicationData::supportFilePath(const QString& name) const
{
    if (QDir::isAbsolutePath(name))
        return name;
    if (m_supportFolder.isEmpty() || !QDir::isAbsolutePath(m_supportFolder))
        return QString();
    const QString path = QDir(m_supportFolder).filePath(name);
    // Makes the parent folders only when the file does not exist yet.
    if (!QFileInfo::exists(path))
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}
