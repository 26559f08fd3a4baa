#pragma once

#include "vrnutils_export.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

namespace vrn {

// Typed access to the services library's own entries in the application's
// one settings store. The store is held, not owned: it must outlive every
// Settings made on it.
class VRNUTILS_EXPORT Settings
{
public:
    explicit Settings(QSettings* settings);
    virtual ~Settings();

    // The registered instance; when none is registered yet, one is made on
    // the running application's settings and registered. Null only when the
    // running application offers no settings store.
    static Settings* instance();
    // Registers the given instance (null allowed), deleting a different one
    // registered before.
    static void registerInstance(Settings* instance);
    static Settings* _sInstance;

    QSettings* settings() const;
    QVariant value(const QString& key, const QVariant& defaultValue) const;
    void setValue(const QString& key, const QVariant& value);
    void sync();

    QString applicationVersion() const;
    void setApplicationVersion(const QString& version);

    // The folder the user last worked in; the documents folder when the
    // stored one is gone.
    QString lastFileDirectory() const;
    // The folder last used for a standard location; the location's own folder
    // when the stored one is gone.
    QString lastFileDirectory(QStandardPaths::StandardLocation location) const;
    void setLastFileDirectory(const QString& path);
    void setLastFileDirectory(QStandardPaths::StandardLocation location, const QString& path);

    QByteArray mainWindowGeometry() const;
    void setMainWindowGeometry(const QByteArray& geometry);
    QPoint mainWindowPosition(const QPoint& defaultValue) const;
    void setMainWindowPosition(const QPoint& position);
    QSize mainWindowSize(const QSize& defaultValue) const;
    void setMainWindowSize(const QSize& size);
    bool isMainWindowMaximized() const;
    void setIsMainWindowMaximized(bool maximized);
    QByteArray mainWindowState() const;
    void setMainWindowState(const QByteArray& state);

    // The interface language's code.
    QString language() const;
    void setLanguage(const QString& language);

    bool hasSubscribed() const;
    void setHasSubscribed(bool subscribed);

    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& files);

    QString googleTranslationServiceUrl() const;
    void setGoogleTranslationServiceUrl(const QString& url);

private:
    QSettings* m_settings;
};

} // namespace vrn
