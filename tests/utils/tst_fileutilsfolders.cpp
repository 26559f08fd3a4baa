/*
 * Checks where vrn::FileUtils places its folders, with the system's special-folder lookup replaced
 * by injectedLookup so that special folders land under a temporary directory. initTestCase
 * installs the lookup, and init restores g_root, the organisation and application names and an
 * empty domain before each test and row, so every case starts alike. QtTest runs the slots in
 * their declared order. That order matters because cachedFoldersAreWorkedOutOnceAvailable fixes
 * cached folders that later tests, such as deleteTrolltechCache, read. Expected paths are built
 * with inRoot, which reads g_root at the moment of the call.
 */
#include "fileutils.h"
#include "specialfolders.h"
#include "testapplication.h"

#include <QtTest>

namespace {

// The roots the special folders get in these tests; empty makes every lookup
// fail, as when the system names no folder.
QString g_root;

// Builds the folder as g_root plus a fixed name picked by the folder's integer value, so the array
// must keep the order of SpecialFolder's values; a value of 7, for example, yields g_root +
// "/roaming".
QString injectedLookup(vrn::sys::SpecialFolder folder)
{
    // An empty root stands for a failed system lookup, so tests can check that nothing is built on
    // an empty base.
    if (g_root.isEmpty())
        return QString();
    static const char* const names[] = {"desktop", "documents", "fonts", "programs", "music",
                                        "videos", "pictures", "roaming", "local"};
    return g_root + QLatin1Char('/') + QLatin1String(names[static_cast<int>(folder)]);
}

} // namespace

class TestFileUtilsFolders : public QObject
{
    Q_OBJECT
private:
    // One temporary directory serves the whole run, so files made in it stay between tests and
    // rows.
    QTemporaryDir m_dir;

    static QString inRoot(const QString& relative) { return g_root + QLatin1Char('/') + relative; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Installed once for all tests; the getters under test then ask this function instead of
        // the system.
        vrn::sys::setSpecialFolderLookup(&injectedLookup);
    }
    void init()
    {
        // Undoes what earlier tests change, so ApplicationSupportLocation resolves to
        // local/Org/App again.
        g_root = m_dir.path();
        QCoreApplication::setOrganizationName(QStringLiteral("Org"));
        QCoreApplication::setOrganizationDomain(QString());
        QCoreApplication::setApplicationName(QStringLiteral("App"));
    }
    void cleanupTestCase() { vrn::sys::setSpecialFolderLookup(nullptr); }

    void storageLocation_data()
    {
        // location holds a raw QStandardPaths::StandardLocation value, with 100 marking FileUtils'
        // own ApplicationSupportLocation.
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("relative");
        QTest::newRow("desktop") << 0 << "desktop";
        QTest::newRow("documents") << 1 << "documents";
        QTest::newRow("fonts") << 2 << "fonts";
        QTest::newRow("applications") << 3 << "programs";
        QTest::newRow("music") << 4 << "music";
        QTest::newRow("movies") << 5 << "videos";
        QTest::newRow("pictures") << 6 << "pictures";
        // Data and cache map to the roaming folder with organisation and application appended,
        // while application support maps to the local one.
        QTest::newRow("data") << 9 << "roaming/Org/App";
        QTest::newRow("cache") << 10 << "roaming/Org/App/cache";
        QTest::newRow("application support") << 100 << "local/Org/App";
    }
    void storageLocation()
    {
        QFETCH(int, location);
        QFETCH(QString, relative);
        // 100 is not a QStandardPaths value, so it is routed to the FileUtils overload by hand.
        const QString path = location == 100
            ? vrn::FileUtils::storageLocation(vrn::FileUtils::ApplicationSupportLocation)
            : vrn::FileUtils::storageLocation(QStandardPaths::StandardLocation(location));
        QCOMPARE(path, inRoot(relative));
    }

    void storageLocationOfTheToolkitsOwnFolders()
    {
        // Temp and home come from QDir, not from the injected lookup.
        QCOMPARE(vrn::FileUtils::storageLocation(QStandardPaths::TempLocation), QDir::tempPath());
        QCOMPARE(vrn::FileUtils::storageLocation(QStandardPaths::HomeLocation), QDir::homePath());
    }

    void storageLocationOfUnknownValuesIsEmpty_data()
    {
        QTest::addColumn<int>("location");
        // Values FileUtils does not map, just above, between and below the mapped ones, give an
        // empty path.
        QTest::newRow("11") << 11;
        QTest::newRow("99") << 99;
        QTest::newRow("101") << 101;
        QTest::newRow("negative") << -1;
    }
    void storageLocationOfUnknownValuesIsEmpty()
    {
        QFETCH(int, location);
        QVERIFY(vrn::FileUtils::storageLocation(QStandardPaths::StandardLocation(location)).isEmpty());
    }

    void applicationNamesAppendOnlyWhenSet_data()
    {
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("relative");
        QTest::newRow("both") << "Org" << "App" << "local/Org/App";
        // An empty organisation adds no path level at all, so the result has no empty segment or
        // double slash.
        QTest::newRow("no organisation") << "" << "App" << "local/App";
    }
    void applicationNamesAppendOnlyWhenSet()
    {
        QFETCH(QString, organisation);
        QFETCH(QString, application);
        QFETCH(QString, relative);
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
        QCOMPARE(vrn::FileUtils::storageLocation(vrn::FileUtils::ApplicationSupportLocation), inRoot(relative));
    }

    void failedLookupGivesEmptyPaths_data()
    {
        QTest::addColumn<int>("location");
        // Every mapped location must give an empty path when the lookup fails, never a root-less
        // fragment such as "/Org/App".
        for (int location : {0, 1, 2, 3, 4, 5, 6, 9, 10, 100})
            QTest::newRow(qPrintable(QString::number(location))) << location;
    }
    void failedLookupGivesEmptyPaths()
    {
        QFETCH(int, location);
        g_root.clear();
        const QString path = location == 100
            ? vrn::FileUtils::storageLocation(vrn::FileUtils::ApplicationSupportLocation)
            : vrn::FileUtils::storageLocation(QStandardPaths::StandardLocation(location));
        QCOMPARE(path, QString());
    }

    // The cached getters keep their first non-empty value for the whole run,
    // so this one function walks them through their life in order.
    void cachedFoldersAreWorkedOutOnceAvailable()
    {
        // With no root, each cached getter must return empty and still be able to work its folder
        // out later, which the rest of this test checks.
        g_root.clear();
        QCOMPARE(vrn::FileUtils::userApplicationSupportFolder(true), QString());
        QCOMPARE(vrn::FileUtils::userLogFileFolder(), QString());
        QCOMPARE(vrn::FileUtils::userApplicationCacheFolder(), QString());
        QCOMPARE(vrn::FileUtils::userPreferencesFolderOSX(), QString());
        // An empty base joined with Org or logs would point at the file-system root or the working
        // directory, so none of these may exist afterwards.
        QVERIFY2(!QFileInfo::exists(QStringLiteral("/Org")) && !QFileInfo::exists(QStringLiteral("/logs"))
                     && !QFileInfo::exists(QDir::current().filePath(QStringLiteral("logs"))),
                 "an unavailable folder must never be created under the file-system root");

        g_root = m_dir.path();
        const QString support = inRoot(QStringLiteral("local/Org/App/"));
        // The support folder keeps a trailing slash; with false it is only named, and with true it
        // is also created.
        QCOMPARE(vrn::FileUtils::userApplicationSupportFolder(false), support);
        QVERIFY(!QFileInfo::exists(support));
        QCOMPARE(vrn::FileUtils::userApplicationSupportFolder(true), support);
        QVERIFY(QFileInfo(support).isDir());

        // The log folder is the support folder plus logs and is created by the getter; the cache
        // folder lives under roaming, and both preferences folders reuse local/Org/App without the
        // slash.
        QCOMPARE(vrn::FileUtils::userLogFileFolder(), support + QStringLiteral("logs"));
        QVERIFY(QFileInfo(support + QStringLiteral("logs")).isDir());
        QCOMPARE(vrn::FileUtils::userApplicationCacheFolder(), inRoot(QStringLiteral("roaming/Org/App/cache")));
        QVERIFY(QFileInfo(vrn::FileUtils::userApplicationCacheFolder()).isDir());
        QCOMPARE(vrn::FileUtils::userPreferencesFolderOSX(), inRoot(QStringLiteral("local/Org/App")));
        QCOMPARE(vrn::FileUtils::userPreferencesFolderIOS(), inRoot(QStringLiteral("local/Org/App")));

        // Once known, a folder stays as it was, whatever changes later.
        QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
        // Both the application name and the root change, yet the cached paths must not.
        g_root = m_dir.path() + QStringLiteral("/elsewhere");
        QCOMPARE(vrn::FileUtils::userApplicationSupportFolder(false), support);
        QCOMPARE(vrn::FileUtils::userLogFileFolder(), support + QStringLiteral("logs"));

        // A folder removed behind its back is made again on the next call.
        QVERIFY(QDir(support + QStringLiteral("logs")).removeRecursively());
        // The path stays cached, but the folder's existence is checked again, so this call
        // rebuilds it.
        QCOMPARE(vrn::FileUtils::userLogFileFolder(), support + QStringLiteral("logs"));
        QVERIFY(QFileInfo(support + QStringLiteral("logs")).isDir());
    }

    void uncachedFoldersFollowTheLookup()
    {
        // These getters are not cached: after the root moves, documentsRoot gives the new path,
        // and inRoot follows the new g_root as well.
        QCOMPARE(vrn::FileUtils::userPicturesFolder(), inRoot(QStringLiteral("pictures")));
        QCOMPARE(vrn::FileUtils::desktopPath(), inRoot(QStringLiteral("desktop")));
        QCOMPARE(vrn::FileUtils::documentsRoot(), inRoot(QStringLiteral("documents")));
        g_root = m_dir.path() + QStringLiteral("/other");
        QCOMPARE(vrn::FileUtils::documentsRoot(), inRoot(QStringLiteral("documents")));
        // Asking for the documents folder does not create it.
        QVERIFY(!QFileInfo::exists(inRoot(QStringLiteral("documents"))));
    }

    void globalFolderPrefersTheOrganisationDomain()
    {
        QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
        // With a domain set, the global folder sits under the home directory and uses the domain
        // instead of the organisation name, keeping a trailing slash; it is created only when true
        // is passed.
        const QString expected = QDir::homePath() + QStringLiteral("/example.org/App/");
        QCOMPARE(vrn::FileUtils::globalApplicationSupportFolder(false), expected);
        QVERIFY(!QFileInfo::exists(expected));
        QCOMPARE(vrn::FileUtils::globalApplicationSupportFolder(true), expected);
        QVERIFY(QFileInfo(expected).isDir());
    }

    void programFolders()
    {
        // The resource and tools folders both equal the cleaned application folder, and
        // translations and plugins are fixed subfolders of it.
        const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath());
        QCOMPARE(vrn::FileUtils::applicationResourceFolder(), folder);
        QCOMPARE(vrn::FileUtils::executablePath(), QCoreApplication::applicationFilePath());
        QCOMPARE(vrn::FileUtils::toolsFolder(), folder);
        QCOMPARE(vrn::FileUtils::translationsFolder(), folder + QStringLiteral("/translations"));
        QCOMPARE(vrn::FileUtils::plugInsFolder(), folder + QStringLiteral("/plugins"));
    }

    void resourceWithName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath());
        // A relative name is joined to the application folder whether or not the file exists,
        // while an absolute one is returned as given.
        QTest::newRow("missing relative file") << "credits.html" << folder + "/credits.html";
        QTest::newRow("relative with folder") << "docs/help.html" << folder + "/docs/help.html";
        QTest::newRow("absolute unchanged") << "/opt/other/file.txt" << "/opt/other/file.txt";
    }
    void resourceWithName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(vrn::FileUtils::resourceWithName(name), expected);
    }

    void infoForKeyWithoutTheResourceGivesTheDefault()
    {
        // With no info resource present, each key gives back its default, whatever the default's
        // type.
        QCOMPARE(vrn::FileUtils::infoForKey(QStringLiteral("Product/Name"), QStringLiteral("fallback")),
                 QVariant(QStringLiteral("fallback")));
        QCOMPARE(vrn::FileUtils::infoForKey(QStringLiteral("x"), 7), QVariant(7));
    }

    void stylesheetWithResource()
    {
        const QString path = m_dir.filePath(QStringLiteral("style.qss"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 31 bytes: the 23-character rule, a NUL byte, then 7 more. The expected text ends at the
        // NUL, so reading stops at the first zero byte.
        file.write(QByteArray("QLabel { color: red; }\n\0ignored", 31));
        file.close();
        QCOMPARE(vrn::FileUtils::stylesheetWithResource(path), QStringLiteral("QLabel { color: red; }\n"));
        // A missing file yields an empty string.
        QCOMPARE(vrn::FileUtils::stylesheetWithResource(m_dir.filePath(QStringLiteral("missing.qss"))),
                 QString());
    }

    void deleteTrolltechCache_data()
    {
        QTest::addColumn<bool>("applicationFile");
        QTest::addColumn<QString>("fileName");
        // With false the row's toolkit file is removed, and with true the file named after the
        // domain and the application.
        QTest::newRow("toolkit file") << false << "com.trolltech.plist";
        QTest::newRow("application file") << true << "example.org.App.plist";
    }
    void deleteTrolltechCache()
    {
        QFETCH(bool, applicationFile);
        QFETCH(QString, fileName);
        QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
        // Read from the value cached in cachedFoldersAreWorkedOutOnceAvailable, so it is
        // local/Org/App under the temporary directory.
        const QString folder = vrn::FileUtils::userPreferencesFolderOSX();
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QLatin1Char('/') + fileName;
        // keep.plist sits in the same folder to show that only the one named file is deleted.
        const QString bystander = folder + QStringLiteral("/keep.plist");
        for (const QString& p : {path, bystander}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(vrn::FileUtils::deleteTrolltechCache(applicationFile));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(bystander));
        QVERIFY2(vrn::FileUtils::deleteTrolltechCache(applicationFile), "an absent file counts as deleted");
    }
};

SPIRELLE_TEST_MAIN(TestFileUtilsFolders)
#include "tst_fileutilsfolders.moc"
