/*
 * Tests the Settings wrapper over the QSettings store held by the test application. It covers the
 * registration and lazy creation of the singleton, the defaults on an empty store, and the exact
 * key each setter writes. It also checks that every value reads back through a second QSettings
 * opened on the same INI file, and covers the per-location last-folder entries and their
 * fallbacks. The store is cleared before each test. Most tests wrap it in a local Settings rather
 * than the singleton, and registration is checked by reading the static _sInstance directly.
 */
#include "fileutils.h"
#include "settings.h"
#include "testapplication.h"

#include <QtTest>

namespace {

// Counts its own destruction, to tell which instances registration deletes.
class CountedSettings : public vrn::Settings
{
public:
    // The counter pointer must stay valid until the object is deleted, because the destructor
    // increments through it.
    CountedSettings(QSettings* store, int* destroyed) : vrn::Settings(store), m_destroyed(destroyed) {}
    ~CountedSettings() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private:
    QSettings* store() const { return static_cast<TestApplication*>(qApp)->settings(); }

private slots:
    void initTestCase()
    {
        // The last-folder getters fall back to this root only when it exists on disk (see the test
        // that removes a folder), so it is created up front.
        QDir().mkpath(vrn::FileUtils::documentsRoot());
        // With nothing stored, applicationVersion() returns this application version, as the
        // defaults test expects.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.1"));
    }
    void init() { static_cast<TestApplication*>(qApp)->clearSettings(); }

    void instanceIsMadeOnTheApplicationsStore()
    {
        // Clears any registered instance. instance() then builds one lazily on the application's
        // store and keeps returning that same object.
        vrn::Settings::registerInstance(nullptr);
        QVERIFY(!vrn::Settings::_sInstance);
        vrn::Settings* settings = vrn::Settings::instance();
        QVERIFY(settings);
        QCOMPARE(vrn::Settings::_sInstance, settings);
        QCOMPARE(settings->settings(), store());
        QCOMPARE(vrn::Settings::instance(), settings);
    }

    void registerInstance()
    {
        int destroyed = 0;
        auto* first = new CountedSettings(store(), &destroyed);
        vrn::Settings::registerInstance(first);
        // Registering the current instance again deletes nothing. A different pointer replaces the
        // current one and deletes it (count 1). nullptr deletes the current instance and leaves
        // none (count 2).
        vrn::Settings::registerInstance(first);
        QCOMPARE(destroyed, 0);
        QCOMPARE(vrn::Settings::_sInstance, first);

        auto* second = new CountedSettings(store(), &destroyed);
        vrn::Settings::registerInstance(second);
        QCOMPARE(destroyed, 1);
        QCOMPARE(vrn::Settings::_sInstance, second);
        // The store outlives the wrapper it was deleted with.
        store()->setValue(QStringLiteral("probe"), 1);
        QCOMPARE(store()->value(QStringLiteral("probe")).toInt(), 1);

        vrn::Settings::registerInstance(nullptr);
        QCOMPARE(destroyed, 2);
        QVERIFY(!vrn::Settings::_sInstance);
    }

    void defaultsOnAFreshStore()
    {
        // On a fresh store, position and size return the defaults passed in, and the translation
        // service falls back to its built-in address.
        const vrn::Settings settings(store());
        QCOMPARE(settings.applicationVersion(), QStringLiteral("2.3.1"));
        QCOMPARE(settings.mainWindowGeometry(), QByteArray());
        QCOMPARE(settings.mainWindowPosition(QPoint(12, 34)), QPoint(12, 34));
        QCOMPARE(settings.mainWindowSize(QSize(640, 480)), QSize(640, 480));
        QVERIFY(!settings.isMainWindowMaximized());
        QCOMPARE(settings.mainWindowState(), QByteArray());
        QCOMPARE(settings.language(), QString());
        QVERIFY(!settings.hasSubscribed());
        QCOMPARE(settings.recentFiles(), QStringList());
        QCOMPARE(settings.googleTranslationServiceUrl(), QStringLiteral("https://translate.google.com"));
        // The no-argument getter falls back to the documents root. The per-location getter falls
        // back to that location's writable path.
        QCOMPARE(settings.lastFileDirectory(), vrn::FileUtils::documentsRoot());
        QCOMPARE(settings.lastFileDirectory(QStandardPaths::DocumentsLocation),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    void valuesAreStoredUnderTheirKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("version") << "general/version" << QVariant(QStringLiteral("3.0"));
        QTest::newRow("geometry") << "mainwindow/geometry/rect" << QVariant(QByteArray("\x01\x02", 2));
        QTest::newRow("position") << "mainwindow/geometry/pos" << QVariant(QPoint(5, 6));
        QTest::newRow("size") << "mainwindow/geometry/size" << QVariant(QSize(7, 8));
        QTest::newRow("maximized") << "mainwindow/geometry/maximized" << QVariant(true);
        QTest::newRow("state") << "mainwindow/state" << QVariant(QByteArray("state"));
        QTest::newRow("language") << "general/UILanguage" << QVariant(QStringLiteral("de"));
        QTest::newRow("subscribed, as spelled") << "general/HasSubscibed" << QVariant(true);
        QTest::newRow("recent files") << "general/recentFileList" << QVariant(QStringList{"/a.ypx", "/b.ypx"});
        QTest::newRow("translation service") << "service/gTranslate" << QVariant(QStringLiteral("https://127.0.0.1:1"));
    }
    void valuesAreStoredUnderTheirKeys()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        vrn::Settings settings(store());
        // The setter is picked by data tag. The subscription row is matched by prefix because its
        // tag carries a suffix.
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (row == QLatin1String("version")) settings.setApplicationVersion(value.toString());
        else if (row == QLatin1String("geometry")) settings.setMainWindowGeometry(value.toByteArray());
        else if (row == QLatin1String("position")) settings.setMainWindowPosition(value.toPoint());
        else if (row == QLatin1String("size")) settings.setMainWindowSize(value.toSize());
        else if (row == QLatin1String("maximized")) settings.setIsMainWindowMaximized(value.toBool());
        else if (row == QLatin1String("state")) settings.setMainWindowState(value.toByteArray());
        else if (row == QLatin1String("language")) settings.setLanguage(value.toString());
        else if (row.startsWith(QLatin1String("subscribed"))) settings.setHasSubscribed(value.toBool());
        else if (row == QLatin1String("recent files")) settings.setRecentFiles(value.toStringList());
        else settings.setGoogleTranslationServiceUrl(value.toString());
        // Exactly one key is present, so each setter writes only its own key.
        QCOMPARE(store()->allKeys(), QStringList{key});
        QCOMPARE(store()->value(key), value);

        // What was written reads back, through a fresh store on the same file.
        store()->sync();
        QSettings reread(store()->fileName(), QSettings::IniFormat);
        vrn::Settings again(&reread);
        if (row == QLatin1String("version")) QCOMPARE(QVariant(again.applicationVersion()), value);
        else if (row == QLatin1String("geometry")) QCOMPARE(QVariant(again.mainWindowGeometry()), value);
        else if (row == QLatin1String("position")) QCOMPARE(QVariant(again.mainWindowPosition(QPoint())), value);
        else if (row == QLatin1String("size")) QCOMPARE(QVariant(again.mainWindowSize(QSize())), value);
        else if (row == QLatin1String("maximized")) QCOMPARE(QVariant(again.isMainWindowMaximized()), value);
        else if (row == QLatin1String("state")) QCOMPARE(QVariant(again.mainWindowState()), value);
        else if (row == QLatin1String("language")) QCOMPARE(QVariant(again.language()), value);
        else if (row.startsWith(QLatin1String("subscribed"))) QCOMPARE(QVariant(again.hasSubscribed()), value);
        else if (row == QLatin1String("recent files")) QCOMPARE(QVariant(again.recentFiles()), value);
        else QCOMPARE(QVariant(again.googleTranslationServiceUrl()), value);
    }

    void subscriptionFlagLeavesTheDialogsOwnEntryAlone()
    {
        vrn::Settings settings(store());
        // A leading slash names the same key to QSettings. The setter writes the different key
        // listed in the data rows, so this entry stays false.
        store()->setValue(QStringLiteral("/general/HasSubscribed"), false);
        settings.setHasSubscribed(true);
        QVERIFY(settings.hasSubscribed());
        QCOMPARE(store()->value(QStringLiteral("general/HasSubscribed")).toBool(), false);
    }

    void unconvertibleValuesGiveEmptyValuesNotTheDefault()
    {
        vrn::Settings settings(store());
        // A stored value that cannot convert gives an empty QPoint or QSize. The passed default is
        // used only when the key is absent.
        store()->setValue(QStringLiteral("/mainwindow/geometry/pos"), QStringLiteral("not a point"));
        store()->setValue(QStringLiteral("/mainwindow/geometry/size"), QStringLiteral("not a size"));
        QCOMPARE(settings.mainWindowPosition(QPoint(1, 1)), QPoint());
        QCOMPARE(settings.mainWindowSize(QSize(2, 2)), QSize());
    }

    void lastFolderOfALocation()
    {
        vrn::Settings settings(store());
        QTemporaryDir dir;
        // The subfolder is created so that the getter accepts it. desktopBefore shows that setting
        // one location leaves the others unchanged.
        const QString pictures = dir.filePath(QStringLiteral("p"));
        QVERIFY(QDir().mkpath(pictures));
        const QString desktopBefore = settings.lastFileDirectory(QStandardPaths::DesktopLocation);

        settings.setLastFileDirectory(QStandardPaths::PicturesLocation, pictures);
        QCOMPARE(store()->value(QStringLiteral("general/PicturesLocation")).toString(), pictures);
        QCOMPARE(settings.lastFileDirectory(QStandardPaths::PicturesLocation), pictures);
        QCOMPARE(settings.lastFileDirectory(QStandardPaths::DesktopLocation), desktopBefore);

        // Once the folder is gone, the getter falls back to the location's writable path, but it
        // does not overwrite the stored path.
        QVERIFY(QDir(pictures).removeRecursively());
        QCOMPARE(settings.lastFileDirectory(QStandardPaths::PicturesLocation),
                 QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QCOMPARE(store()->value(QStringLiteral("general/PicturesLocation")).toString(), pictures);
    }

    void eachLocationHasItsKey_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("key");
        const char* names[] = {"Desktop", "Documents", "Fonts", "Applications", "Music", "Movies",
                               "Pictures", "Temp", "Home", "Data", "Cache"};
        // The integers 0 to 10 are cast to QStandardPaths::StandardLocation, so names[] must
        // follow the enum order. For example, 6 maps to PicturesLocation and its key is
        // general/PicturesLocation.
        for (int location = 0; location <= 10; ++location)
            QTest::newRow(names[location]) << location << QStringLiteral("general/%1Location").arg(names[location]);
    }
    void eachLocationHasItsKey()
    {
        QFETCH(int, location);
        QFETCH(QString, key);
        vrn::Settings settings(store());
        settings.setLastFileDirectory(QStandardPaths::StandardLocation(location), QStringLiteral("/x"));
        QCOMPARE(store()->allKeys(), QStringList{key});
    }

    void locationsWithoutAKeyUseTheGeneralFolder()
    {
        vrn::Settings settings(store());
        QTemporaryDir dir;
        // DownloadLocation is outside the 0 to 10 range covered by its own keys. Setting it writes
        // nothing, and its getter returns the general folder.
        const auto other = QStandardPaths::DownloadLocation;
        settings.setLastFileDirectory(other, dir.path());
        QVERIFY(store()->allKeys().isEmpty());
        settings.setLastFileDirectory(dir.path());
        QCOMPARE(settings.lastFileDirectory(other), dir.path());
        QCOMPARE(settings.lastFileDirectory(), dir.path());

        const QString gone = dir.path();
        // With the general folder removed, the getter returns the documents root, while the stored
        // path stays as it was.
        dir.remove();
        QCOMPARE(settings.lastFileDirectory(), vrn::FileUtils::documentsRoot());
        QCOMPARE(store()->value(QStringLiteral("general/lastFileDirectory")).toString(), gone);
    }

    void valueAndSyncPassThrough()
    {
        vrn::Settings settings(store());
        // value and setValue go straight to the store. A missing key returns the given default,
        // and sync() writes to the file that the second QSettings reads.
        settings.setValue(QStringLiteral("some/key"), 42);
        QCOMPARE(settings.value(QStringLiteral("some/key"), 0).toInt(), 42);
        QCOMPARE(settings.value(QStringLiteral("other/key"), 7).toInt(), 7);
        settings.sync();
        QSettings reread(store()->fileName(), QSettings::IniFormat);
        QCOMPARE(reread.value(QStringLiteral("some/key")).toInt(), 42);
    }
};

SPIRELLE_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
