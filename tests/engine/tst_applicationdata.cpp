/*
 * Tests ApplicationData against a cleared QSettings and an emptied user support folder: setting
 * keys and their defaults, the MainSettings group, the first-run flag, and the loading and saving
 * of the bookmark and preset libraries. Library files are written by hand with libraryBytes or by
 * LibraryFile, then read back through load(). This pins down both the stream layout and the
 * fallback to the built-in tables when a user file cannot be read.
 */
#include "applicationdata.h"
#include "builtinlibraries.h"
#include "fractalmetatypes.h"
#include "libraryfile.h"
#include "testapplication.h"

#include <fileutils.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QSettings* settings()
{
    // Every test shares the one QSettings object owned by the test application; init() clears it
    // before each test.
    return static_cast<TestApplication*>(qApp)->settings();
}

QString supportFolder()
{
    return vrn::FileUtils::userApplicationSupportFolder(false);
}

QString supportFile(const QString& name)
{
    return QDir(supportFolder()).filePath(name);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file reads as an empty array, which tests compare like any other
    // contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first, because init() removes the whole support folder before
    // each test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure these checks return from this helper only; the failure is still recorded for the
    // running test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

Bookmark landmark()
{
    return builtInBookmarks().value(QStringLiteral("Landmark"));
}

// A library file of the given format version holding one entry.
template<typename Record>
QByteArray libraryBytes(qint32 version, const QString& name, const Record& record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The layout the tests assume for a library file: format version, entry count, then the name
    // and record of each entry, all in Qt 4.5 stream encoding.
    out.setVersion(QDataStream::Qt_4_5);
    out << version << quint32(1) << name << record;
    return bytes;
}

} // namespace

class ApplicationDataTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void keysHaveTheirDefaults();
    void settersWriteTheirKeys();
    void backgroundColorParsesStoredText_data();
    void backgroundColorParsesStoredText();
    void mainSettingsGroup();
    void firstRunMarksTutorialPending();

    void firstRunLoadsAndSavesBuiltIns();
    void userBookmarksReplaceBuiltIns();
    void unreadableUserFileIsKept_data();
    void unreadableUserFileIsKept();
    void userPresetMayShareBuiltInName();
    void missingSupportFolderIsCreated();
    void mapIsWrittenFromGreatestKeyDown();
    void builtInFilesEqualTables();
};

void ApplicationDataTest::initTestCase()
{
    registerFractalMetaTypes();
    // The folder must be an absolute path, because init() removes it recursively before every
    // test.
    QVERIFY(QDir::isAbsolutePath(supportFolder()));
}

void ApplicationDataTest::init()
{
    // Each test starts with empty settings and no support folder, so first-run behaviour and the
    // built-in fallback are seen every time.
    static_cast<TestApplication*>(qApp)->clearSettings();
    QDir(supportFolder()).removeRecursively();
}

void ApplicationDataTest::keysHaveTheirDefaults()
{
    // The constructor writes general/firstRun itself, the only key the check below allows.
    ApplicationData data(settings());
    QCOMPARE(data.uiLanguage(), QString());
    QCOMPARE(data.showTemplateChooser(), true);
    QCOMPARE(data.confirmUnsavedChanges(), true);
    QCOMPARE(data.backgroundColor(), QColor(Qt::black));
    QCOMPARE(data.defaultSize(), QSize(800, 600));
    QCOMPARE(data.settings(), settings());
    // Getters write nothing.
    QCOMPARE(settings()->allKeys(), QStringList {QStringLiteral("general/firstRun")});
}

void ApplicationDataTest::settersWriteTheirKeys()
{
    ApplicationData data(settings());
    data.setUiLanguage(QStringLiteral("de"));
    data.setShowTemplateChooser(false);
    data.setConfirmUnsavedChanges(false);
    data.setBackgroundColor(QColor(0x10, 0x20, 0x30));
    data.setDefaultSize(QSize(1920, 1080));

    QCOMPARE(settings()->value(QStringLiteral("general/UILanguage")).toString(), QStringLiteral("de"));
    QCOMPARE(settings()->value(QStringLiteral("general/showTemplateChooser")).toBool(), false);
    QCOMPARE(settings()->value(QStringLiteral("general/confirmUnsavedChanges")).toBool(), false);
    // The colour is stored as #rrggbb text, not as a QColor value.
    QCOMPARE(settings()->value(QStringLiteral("fractal/bgColor")).toString(), QStringLiteral("#102030"));
    QCOMPARE(settings()->value(QStringLiteral("fractal/defaultSize")).toSize(), QSize(1920, 1080));

    QCOMPARE(data.uiLanguage(), QStringLiteral("de"));
    QCOMPARE(data.showTemplateChooser(), false);
    QCOMPARE(data.confirmUnsavedChanges(), false);
    QCOMPARE(data.backgroundColor(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(data.defaultSize(), QSize(1920, 1080));
}

void ApplicationDataTest::backgroundColorParsesStoredText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("color");
    QTest::newRow("#rrggbb") << "#ff8000" << QColor(255, 128, 0);
    QTest::newRow("colour name") << "white" << QColor(Qt::white);
    // Stored text that names no colour gives an invalid QColor rather than the black default;
    // black is used only when the key is absent.
    QTest::newRow("names no colour") << "not a colour" << QColor();
    QTest::newRow("empty") << "" << QColor();
}

void ApplicationDataTest::backgroundColorParsesStoredText()
{
    QFETCH(QString, stored);
    QFETCH(QColor, color);
    settings()->setValue(QStringLiteral("/fractal/bgColor"), stored);
    ApplicationData data(settings());
    QCOMPARE(data.backgroundColor(), color);
}

void ApplicationDataTest::mainSettingsGroup()
{
    ApplicationData data(settings());
    // contains() takes the group explicitly, while value() and setValue() work in MainSettings by
    // default; the fallback 7 is returned while the key is unset.
    QVERIFY(!data.contains(QStringLiteral("Gradient"), QStringLiteral("MainSettings")));
    QCOMPARE(data.value(QStringLiteral("Gradient"), 7).toInt(), 7);
    data.setValue(QStringLiteral("Gradient"), 5);
    QVERIFY(data.contains(QStringLiteral("Gradient"), QStringLiteral("MainSettings")));
    QCOMPARE(settings()->value(QStringLiteral("MainSettings/Gradient")).toInt(), 5);
    QCOMPARE(data.value(QStringLiteral("Gradient")).toInt(), 5);
    // The group is left again after each access.
    QCOMPARE(settings()->group(), QString());
}

void ApplicationDataTest::firstRunMarksTutorialPending()
{
    {
        ApplicationData data(settings());
        // The first construction with firstRun unset marks the tutorial pending and stores
        // firstRun as false.
        QVERIFY(ApplicationData::tutorialPending());
        QCOMPARE(settings()->value(QStringLiteral("general/firstRun")).toBool(), false);
    }
    ApplicationData::setTutorialPending(false);
    ApplicationData again(settings());
    // firstRun is now false, so a second construction does not mark the tutorial pending again.
    QVERIFY(!ApplicationData::tutorialPending());
}

void ApplicationDataTest::firstRunLoadsAndSavesBuiltIns()
{
    ApplicationData data(settings());
    // With no library files present, load() takes the bookmarks and factory presets from the
    // built-in tables and leaves the user presets empty.
    data.load();
    QCOMPARE(data.bookmarks(), builtInBookmarks());
    QCOMPARE(data.factoryPresets(), builtInPresets());
    QVERIFY(data.userPresets().isEmpty());

    // bookmarks() gives access to the loaded map itself, so these edits are what save() writes.
    data.bookmarks().remove(QStringLiteral("Owl"));
    data.bookmarks().insert(QStringLiteral("Mine"), landmark());
    QVERIFY(data.save());

    ApplicationData later(settings());
    later.load();
    QMap<QString, Bookmark> expected = builtInBookmarks();
    expected.remove(QStringLiteral("Owl"));
    expected.insert(QStringLiteral("Mine"), landmark());
    QCOMPARE(later.bookmarks(), expected);
    QVERIFY(later.userPresets().isEmpty());
    // presets.dat is written even though the user presets are empty.
    QVERIFY(QFile::exists(supportFile(QStringLiteral("presets.dat"))));
}

void ApplicationDataTest::userBookmarksReplaceBuiltIns()
{
    // Both format versions 1 and 2 are read. Each pass overwrites the file, and the one user entry
    // replaces the whole built-in set instead of being merged into it.
    for (qint32 version : {1, 2}) {
        writeFile(supportFile(QStringLiteral("bookmarks.dat")), libraryBytes(version, QStringLiteral("Only"), landmark()));
        ApplicationData data(settings());
        data.load();
        QCOMPARE(data.bookmarks().keys(), QStringList {QStringLiteral("Only")});
    }
}

void ApplicationDataTest::unreadableUserFileIsKept_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray bookmark = libraryBytes(2, QStringLiteral("Mine"), landmark());
    // The valid preset bytes are taken before the scale is set to NaN below, so only the NaN row
    // carries the bad value.
    Preset preset = builtInPresets().first();
    const QByteArray presets = libraryBytes(2, QStringLiteral("Mine"), preset);
    Bookmark badKind = landmark();
    badKind.fractalType.kind = 5;
    preset.colorSettings.scale = qQNaN();

    QTest::newRow("bookmarks of a later version") << "bookmarks.dat" << libraryBytes(3, QStringLiteral("Mine"), landmark());
    // Dropping the last three bytes leaves the final record incomplete.
    QTest::newRow("bookmarks cut short") << "bookmarks.dat" << bookmark.left(bookmark.size() - 3);
    QTest::newRow("bookmarks with trailing bytes") << "bookmarks.dat" << bookmark + "xx";
    QTest::newRow("bookmark of no kind") << "bookmarks.dat" << libraryBytes(2, QStringLiteral("Mine"), badKind);
    QTest::newRow("bookmarks of a huge count") << "bookmarks.dat" << QByteArray::fromHex("00000002ffffffff");
    QTest::newRow("presets of version 0") << "presets.dat" << libraryBytes(0, QStringLiteral("Mine"), preset);
    QTest::newRow("presets cut short") << "presets.dat" << presets.left(40);
    QTest::newRow("preset scale NaN") << "presets.dat" << libraryBytes(2, QStringLiteral("Mine"), preset);
    QTest::newRow("preset with a huge curve") << "presets.dat"
        << QByteArray::fromHex("00000002000000010000000400410042" "7fffffff");
}

void ApplicationDataTest::unreadableUserFileIsKept()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    // Every row spoils exactly one library file; the other file is absent, so it falls back to the
    // built-in tables in the same way.
    writeFile(supportFile(file), bytes);

    ApplicationData data(settings());
    data.load();
    // A file that fails to load counts as absent: built-in bookmarks, no user presets, and factory
    // presets unchanged.
    QCOMPARE(data.bookmarks(), builtInBookmarks());
    QVERIFY(data.userPresets().isEmpty());
    QCOMPARE(data.factoryPresets(), builtInPresets());

    data.bookmarks().insert(QStringLiteral("New"), landmark());
    data.userPresets().insert(QStringLiteral("New"), builtInPresets().first());
    data.save();
    // save() leaves the unreadable file byte for byte as it was, even though entries were added to
    // that library.
    QCOMPARE(contentsOf(supportFile(file)), bytes);
    // The other library is still written.
    const QString other = file == QLatin1String("bookmarks.dat") ? QStringLiteral("presets.dat")
                                                                  : QStringLiteral("bookmarks.dat");
    QVERIFY(QFile::exists(supportFile(other)));
}

void ApplicationDataTest::userPresetMayShareBuiltInName()
{
    // A user preset with a built-in name is kept in userPresets; the factory entry of that name
    // stays unchanged in its own map.
    Preset mine = builtInPresets().value(QStringLiteral("Sepia"));
    mine.colorSettings.reversed = true;
    writeFile(supportFile(QStringLiteral("presets.dat")), libraryBytes(2, QStringLiteral("Sepia"), mine));
    ApplicationData data(settings());
    data.load();
    QCOMPARE(data.userPresets().value(QStringLiteral("Sepia")), mine);
    QCOMPARE(data.factoryPresets().value(QStringLiteral("Sepia")), builtInPresets().value(QStringLiteral("Sepia")));
}

void ApplicationDataTest::missingSupportFolderIsCreated()
{
    // init() has removed the folder, so load() must create it.
    QVERIFY(!QDir(supportFolder()).exists());
    ApplicationData data(settings());
    data.load();
    QCOMPARE(data.bookmarks(), builtInBookmarks());
    QVERIFY(QDir(supportFolder()).exists());
    // save() recreates the folder when it has disappeared since load().
    QDir(supportFolder()).removeRecursively();
    QVERIFY(data.save());
    QVERIFY(QFile::exists(supportFile(QStringLiteral("bookmarks.dat"))));
    QVERIFY(QFile::exists(supportFile(QStringLiteral("presets.dat"))));
}

void ApplicationDataTest::mapIsWrittenFromGreatestKeyDown()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.dat"));
    QMap<QString, Bookmark> two;
    two.insert(QStringLiteral("a"), landmark());
    two.insert(QStringLiteral("b"), landmark());
    QVERIFY(LibraryFile::writeBookmarks(path, two));
    QDataStream in(contentsOf(path));
    in.setVersion(QDataStream::Qt_4_5);
    qint32 version = 0;
    quint32 count = 0;
    // Only the header and the first entry's name are read: two entries, and "b" comes before "a".
    QString first;
    in >> version >> count >> first;
    QCOMPARE(version, 2);
    QCOMPARE(count, 2u);
    QCOMPARE(first, QStringLiteral("b"));
    // writeBookmarks does not create missing folders, so writing into a nonexistent subfolder
    // fails.
    QVERIFY(!LibraryFile::writeBookmarks(dir.filePath(QStringLiteral("missing/two.dat")), two));
}

void ApplicationDataTest::builtInFilesEqualTables()
{
    QTemporaryDir dir;
    const QString bookmarks = dir.filePath(QStringLiteral("bookmarks.dat"));
    const QString presets = dir.filePath(QStringLiteral("presets.dat"));
    QVERIFY(LibraryFile::writeBookmarks(bookmarks, builtInBookmarks()));
    QVERIFY(LibraryFile::writePresets(presets, builtInPresets()));
    ApplicationData data(settings());
    // The built-in resource files must equal, byte for byte, what LibraryFile writes from the
    // built-in tables.
    QCOMPARE(contentsOf(ApplicationData::BuiltInBookmarksPath), contentsOf(bookmarks));
    QCOMPARE(contentsOf(ApplicationData::BuiltInPresetsPath), contentsOf(presets));

    // A few entries read back from the resources, as the tables give them.
    QMap<QString, Bookmark> builtIn;
    QCOMPARE(LibraryFile::readBookmarks(ApplicationData::BuiltInBookmarksPath, builtIn), LibraryFile::Loaded);
    QCOMPARE(builtIn.size(), 16);
    // The name is stored with its trailing space, and only that spelling is a key.
    QVERIFY(builtIn.contains(QStringLiteral("City Map ")));
    QVERIFY(!builtIn.contains(QStringLiteral("City Map")));
    const Bookmark face = builtIn.value(QStringLiteral("Face"));
    QCOMPARE(face.fractalType.kind, int(FractalType::Julia));
    QCOMPARE(face.fractalType.exponentMode, int(FractalType::RealExponent));
    // QCOMPARE on doubles is fuzzy, so these values need not match to the last bit.
    QCOMPARE(face.fractalType.realExponent, 3.1000000000000005);
    QCOMPARE(face.fractalType.formula, 3);
    QCOMPARE(face.position.angle, 271.8716215976914);
    const Bookmark nebula = builtIn.value(QStringLiteral("Nebula"));
    QCOMPARE(nebula.fractalType.kind, int(FractalType::Mandelbrot));
    QCOMPARE(nebula.fractalType.integerExponent, 2);
    QCOMPARE(nebula.position.center, QPointF(-0.5321956524616195, -0.5005333846729596));
    QCOMPARE(nebula.position.zoom, 4.425000000000085);

    QMap<QString, Preset> builtInColors;
    QCOMPARE(LibraryFile::readPresets(ApplicationData::BuiltInPresetsPath, builtInColors), LibraryFile::Loaded);
    QCOMPARE(builtInColors.size(), 18);
    const Preset retro = builtInColors.value(QStringLiteral("Retro 3"));
    QCOMPARE(retro.gradient.green, QPolygonF(QVector<QPointF> {QPointF(0, 0), QPointF(1, 0.69863)}));
    QCOMPARE(retro.gradient.red.size(), 10);
    QCOMPARE(retro.colorSettings.mirrored, true);
    QCOMPARE(retro.colorSettings.scale, 0.0488);
    // The background colour must come back as an RGB colour, not merely as one that compares
    // equal.
    QCOMPARE(retro.backgroundColor.spec(), QColor::Rgb);
    QCOMPARE(retro.backgroundColor.rgba(), qRgba(0, 0, 0, 255));
    QCOMPARE(builtInColors.value(QStringLiteral("Black and White")).colorSettings.mirrored, false);
}

SPIRELLE_TEST_MAIN(ApplicationDataTest)
#include "tst_applicationdata.moc"
