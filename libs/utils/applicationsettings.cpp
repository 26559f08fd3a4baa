/*
 * Asks the application object for its settings store by calling its settings() method by name,
 * directly.
 */
#include "applicationsettings.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSettings>

namespace vrn {

QSettings* applicationSettings()
{
    QObject* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    QSettings* settings = nullptr;
    // Checking the signature first avoids invoking a method the application object lacks; then
    // null is returned.
    if (app->metaObject()->indexOfMethod("settings()") < 0)
        return nullptr;
    QMetaObject::invokeMethod(app, "settings", Qt::DirectConnection, Q_RETURN_ARG(QSettings*, settings));
    return settings;
}

} // namespace vrn
