/*
 * Sets up the test application so that prepareEnvironment runs before QApplication's constructor,
 * through the comma expression in the initializer. That setup makes one mkdtemp folder, points
 * HOME and the XDG variables into it, and enables QStandardPaths test mode. The path is kept in a
 * function-static, so later calls reuse the same folder. The destructor deletes the lazily created
 * INI store and then removes the folder.
 */
#include "testapplication.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

QString& preparedHome()
{
    static QString home;
    return home;
}

} // namespace

QString TestApplication::prepareEnvironment()
{
    QString& home = preparedHome();
    // A second call, as the constructor makes after main or a test may have called it, returns the
    // first folder instead of making another.
    if (!home.isEmpty())
        return home;
    // Not a QTemporaryDir member: the folder must exist before the
    // application object does, and is removed by the destructor.
    QByteArray base = qgetenv("TMPDIR");
    if (base.isEmpty())
        base = "/tmp";
    QByteArray templ = base + "/spirelle-test-XXXXXX";
    // mkdtemp replaces the six X in place with a unique suffix and creates the folder with
    // owner-only access.
    char* made = mkdtemp(templ.data());
    if (!made)
        qFatal("cannot create a temporary home folder");
    home = QString::fromLocal8Bit(made);
    const QDir dir(home);
    for (const char* sub : {"config", "data", "cache", "runtime"})
        dir.mkpath(QLatin1String(sub));
    // The XDG runtime folder is expected to be accessible to its owner alone.
    QFile::setPermissions(dir.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", dir.filePath("cache").toLocal8Bit());
    // A runtime folder the session already provides is kept.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", dir.filePath("runtime").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    return home;
}

TestApplication::TestApplication(int& argc, char** argv)
    : QApplication((prepareEnvironment(), argc), argv)
    , m_home(preparedHome())
{
    setOrganizationName(QStringLiteral("SpirelleTests"));
    setApplicationName(QStringLiteral("SpirelleTest"));
}

TestApplication::~TestApplication()
{
    delete m_settings;
    m_settings = nullptr;
    // The name check limits the recursive removal to folders made by prepareEnvironment.
    if (!m_home.isEmpty() && m_home.contains(QLatin1String("spirelle-test-")))
        QDir(m_home).removeRecursively();
}

QSettings* TestApplication::settings()
{
    if (!m_settings)
        m_settings = new QSettings(QDir(m_home).filePath(QStringLiteral("settings.ini")), QSettings::IniFormat, this);
    return m_settings;
}

QString TestApplication::homePath() const
{
    return m_home;
}

void TestApplication::clearSettings()
{
    settings()->clear();
    settings()->sync();
}
