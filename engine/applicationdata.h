#pragma once

#include "bookmark.h"
#include "preset.h"

#include <QColor>
#include <QMap>
#include <QSize>
#include <QString>
#include <QVariant>

class QSettings;

// The program's store of settings and user data: typed access to its keys in
// the application's one settings object, and the libraries of bookmarks and
// colour presets, loaded from and saved to the user's support folder with the
// built-in libraries as fall-back. One per process, created by the
// application object on its settings; load() right after construction,
// save() right before destruction.
class ApplicationData
{
public:
    explicit ApplicationData(QSettings* settings);
    ~ApplicationData();

    ApplicationData(const ApplicationData&) = delete;
    ApplicationData& operator=(const ApplicationData&) = delete;

    QSettings* settings() const;

    // Keys of the group "MainSettings".
    bool contains(const QString& key, const QString& group) const;
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);

    QString uiLanguage() const;
    void setUiLanguage(const QString& language);
    bool showTemplateChooser() const;
    void setShowTemplateChooser(bool show);
    bool firstRun() const;
    void setFirstRun(bool firstRun);
    bool confirmUnsavedChanges() const;
    void setConfirmUnsavedChanges(bool confirm);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    QSize defaultSize() const;
    void setDefaultSize(const QSize& size);

    // The libraries, edited in place by their users; save() writes them.
    QMap<QString, Bookmark>& bookmarks();
    QMap<QString, Preset>& factoryPresets();
    QMap<QString, Preset>& userPresets();

    void load();
    // Writes the user's bookmarks and presets. A user file that existed but
    // could not be read at load() is kept as it is, not overwritten. False
    // when a file that should have been written was not.
    bool save();

    // Whether the quick-start tutorial is still to be shown in this process.
    static bool tutorialPending();
    static void setTutorialPending(bool pending);

    static const QString BookmarksFileName;
    static const QString PresetsFileName;
    static const QString BuiltInBookmarksPath;
    static const QString BuiltInPresetsPath;

private:
    QString supportFilePath(const QString& name) const;

    QString m_supportFolder;
    QSettings* m_settings;
    QMap<QString, Bookmark> m_bookmarks;
    QMap<QString, Preset> m_factoryPresets;
    QMap<QString, Preset> m_userPresets;
    bool m_keepBookmarksFile = false;
    bool m_keepPresetsFile = false;
};
