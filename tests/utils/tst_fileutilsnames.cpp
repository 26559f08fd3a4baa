/*
 * Checks the name and folder helpers of vrn::FileUtils against a fresh temporary directory that
 * init makes before each test and data row, so no row sees another's files. The data-driven tests
 * first build the listed entries, where a trailing slash marks a folder and any other entry is a
 * one-byte file from touch. They then compare the results and count the directory's entries to
 * show the helpers created nothing. Paths come from path, which joins a relative name to the
 * current temporary directory.
 */
#include "fileutils.h"
#include "testapplication.h"

#include <QtTest>

namespace {

// Makes a one-byte file and reports the path if opening fails; QVERIFY returns only from this
// helper.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

} // namespace

class TestFileUtilsNames : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString& relative) const { return m_dir->filePath(relative); }

private slots:
    void init()
    {
        // reset destroys the previous QTemporaryDir, which removes its tree, before a new empty
        // one is made.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void cleanFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        // Outer blanks are trimmed and unsafe characters become underscores, so "  my:file  "
        // gives "my_file".
        QTest::newRow("colon and outer blanks") << "  my:file  " << "my_file";
        // Reserved device names get a leading underscore in any letter case, but only when they
        // are the whole name; with an extension or as a prefix they stay.
        QTest::newRow("device name") << "con" << "_con";
        QTest::newRow("device name any case") << "Lpt1" << "_Lpt1";
        QTest::newRow("COM0") << "COM0" << "_COM0";
        QTest::newRow("device name with extension") << "LPT1.txt" << "LPT1.txt";
        QTest::newRow("device name as prefix") << "console" << "console";
        QTest::newRow("brackets") << "report (final)" << "report _final_";
        // Outer dots are stripped while inner ones stay.
        QTest::newRow("outer dots") << "..name.." << "name";
        QTest::newRow("underscore itself") << "a_b" << "a_b";
        QTest::newRow("dollar") << "clock$" << "clock_";
        // Inner runs of blanks, tabs included, fold to one space.
        QTest::newRow("inner blanks folded") << "a \t  b" << "a b";
        // The leading dots go and each slash becomes an underscore, leaving "_etc_passwd".
        QTest::newRow("path separators") << "../etc/passwd" << "_etc_passwd";
        QTest::newRow("backslash and quotes") << "a\\b\"c'd" << "a_b_c_d";
        // Dashes, em dashes and guillemets count as unsafe, while accented letters and digits
        // stay.
        QTest::newRow("dash, em dash, guillemets") << QString::fromUtf8("a-b\u2014c\u00abd\u00bb") << "a_b_c_d_";
        QTest::newRow("other letters stay") << QString::fromUtf8("\u00e9t\u00e9 2012") << QString::fromUtf8("\u00e9t\u00e9 2012");
        QTest::newRow("dots and blanks only") << " ... " << "";
        QTest::newRow("inner dots stay") << "photo.final.png" << "photo.final.png";
    }
    void cleanFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(vrn::FileUtils::cleanFileName(name), clean);
        // Every cleaned name must pass the check, including the empty one from the dots-and-blanks
        // row.
        QVERIFY(vrn::FileUtils::isCleanFileName(clean));
    }

    void isCleanFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("clean");
        // Any outer blank, double blank, reserved name or unsafe character fails the check;
        // letters, digits, single blanks and inner dots pass.
        QTest::newRow("leading blank") << " name" << false;
        QTest::newRow("trailing blank") << "name " << false;
        QTest::newRow("letters digits blanks dots") << "My photo 2.v1" << true;
        QTest::newRow("double blank") << "a  b" << false;
        QTest::newRow("reserved") << "aux" << false;
        QTest::newRow("unsafe character") << "a*b" << false;
    }
    void isCleanFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, clean);
        QCOMPARE(vrn::FileUtils::isCleanFileName(name), clean);
    }

    void createUniqueFileName_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free name unchanged") << QStringList{} << "photo.png" << "photo.png";
        // A taken name gets a counter before the suffix, starting at 0, while a name already
        // ending in digits continues from them, so photo7 goes to photo8.
        QTest::newRow("first counter") << QStringList{"photo.png"} << "photo.png" << "photo0.png";
        QTest::newRow("counter continues") << QStringList{"photo7.png"} << "photo7.png" << "photo8.png";
        // photo8.png is taken and skipped, but photo9 without a suffix does not block photo9.png,
        // since only the full name with its suffix is compared.
        QTest::newRow("counter skips taken")
            << QStringList{"photo7.png", "photo8.png", "photo9"} << "photo7.png" << "photo9.png";
        // The suffix is everything after the first dot, so the counter goes before .tar.gz.
        QTest::newRow("whole suffix kept") << QStringList{"archive.tar.gz"} << "archive.tar.gz" << "archive0.tar.gz";
        // Trailing digits too large for an int are dropped and the counter restarts at 0, so
        // shot20121231235959 gives shot0.
        QTest::newRow("time stamp beyond int")
            << QStringList{"shot20121231235959.png"} << "shot20121231235959.png" << "shot0.png";
        QTest::newRow("no suffix, no dot") << QStringList{"notes"} << "notes" << "notes0";
        // A folder with the name blocks it just as a file does.
        QTest::newRow("folder counts as taken") << QStringList{"album/"} << "album" << "album0";
    }
    void createUniqueFileName()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        for (const QString& entry : present) {
            if (entry.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(m_dir->path()).mkdir(entry));
            else
                touch(path(entry));
        }
        // The path, folder-plus-name and QFileInfo overloads must agree, and the entry count shows
        // none of them creates the file.
        QCOMPARE(vrn::FileUtils::createUniqueFileName(path(name)), path(expected));
        QCOMPARE(vrn::FileUtils::createUniqueFileName(m_dir->path(), name), path(expected));
        QFileInfo info(path(name));
        QCOMPARE(vrn::FileUtils::createUniqueFileName(&info), path(expected));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), present.size());
    }

    void uniqueCountedNames()
    {
        touch(path(QStringLiteral("img3.jpg")));
        // img3.jpg is taken, so counting from 3 gives img4.jpg, returned as a bare name even
        // though the folder has a doubled slash.
        QCOMPARE(vrn::FileUtils::uniqueCountedFileName(m_dir->path() + QStringLiteral("//"), QStringLiteral("jpg"),
                                                       QStringLiteral("img"), 3),
                 QStringLiteral("img4.jpg"));
        // With no suffix no dot is added, and a plain img3 is free; the path form drops the /./
        // from the folder.
        QCOMPARE(vrn::FileUtils::uniqueCountedFilePath(m_dir->path() + QStringLiteral("/./"), QString(),
                                                       QStringLiteral("img"), 3),
                 path(QStringLiteral("img3")));
    }

    void createUniqueDirectory_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Folder counters start at 1, not 0, and a trailing slash on the name is dropped.
        QTest::newRow("missing folder") << QStringList{} << "shots/" << "shots";
        QTest::newRow("existing folder") << QStringList{"shots/"} << "shots" << "shots1";
        // shots2 is a file yet is still skipped, as any entry with the name counts as taken.
        QTest::newRow("taken counters skipped") << QStringList{"shots/", "shots1/", "shots2"} << "shots" << "shots3";
        QTest::newRow("a file is in the way") << QStringList{"shots"} << "shots" << "shots1";
    }
    void createUniqueDirectory()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        for (const QString& entry : present) {
            if (entry.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(m_dir->path()).mkdir(entry));
            else
                touch(path(entry));
        }
        QCOMPARE(vrn::FileUtils::createUniqueDirectory(path(name)), path(expected));
        QCOMPARE(vrn::FileUtils::createUniqueDir(path(name)), path(expected));
        // The entry count shows that both calls only pick a name and create no folder.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), present.size());
    }

    void makePath()
    {
        const QString deep = path(QStringLiteral("a/b/c"));
        // Creates every missing level at once.
        QVERIFY(vrn::FileUtils::makePath(deep));
        QVERIFY(QFileInfo(deep).isDir());
        QVERIFY2(vrn::FileUtils::makePath(deep), "an existing readable folder");
        touch(path(QStringLiteral("file")));
        // An existing readable path counts as success even when it is a file, and the file is left
        // as it is.
        QVERIFY2(vrn::FileUtils::makePath(path(QStringLiteral("file"))), "an existing readable file");
        QVERIFY(QFileInfo(path(QStringLiteral("file"))).isFile());
        QVERIFY2(!vrn::FileUtils::makePath(QString()), "an empty path names no folder");
    }

    void mkdir()
    {
        const QString folder = path(QStringLiteral("level"));
        // Creates only the last level, so the parent must already exist.
        QVERIFY(vrn::FileUtils::mkdir(folder, false));
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY2(!vrn::FileUtils::mkdir(folder, true), "an existing folder is not created again");
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY2(!vrn::FileUtils::mkdir(path(QStringLiteral("missing/level")), false), "one level only");
    }

    void removeDirRemovesTheWholeTree()
    {
        const QString root = path(QStringLiteral("tree"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/sub/deeper")));
        touch(root + QStringLiteral("/a.txt"));
        touch(root + QStringLiteral("/sub/b.txt"));
        touch(root + QStringLiteral("/sub/deeper/c.txt"));
        // Files at every depth go, and then the root itself.
        QVERIFY(vrn::FileUtils::removeDir(root));
        QVERIFY(!QFileInfo::exists(root));
    }

    void removeDirKeepsAFolderWithADotFile()
    {
        const QString root = path(QStringLiteral("tree"));
        QVERIFY(QDir().mkpath(root));
        touch(root + QStringLiteral("/.hidden"));
        touch(root + QStringLiteral("/visible.txt"));
        // Dot files are left in place, so the folder cannot be removed and the call reports false,
        // although visible files are already gone.
        QVERIFY(!vrn::FileUtils::removeDir(root));
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/.hidden")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/visible.txt")));
    }

    void removeDirNeverFollowsLinks()
    {
        const QString outside = path(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside + QStringLiteral("/inner")));
        touch(outside + QStringLiteral("/precious.txt"));
        touch(outside + QStringLiteral("/inner/precious.txt"));
        const QString root = path(QStringLiteral("tree"));
        QVERIFY(QDir().mkpath(root));
        // One link to a folder and one to a file, both pointing outside the tree.
        QVERIFY(QFile::link(outside, root + QStringLiteral("/folderlink")));
        QVERIFY(QFile::link(outside + QStringLiteral("/precious.txt"), root + QStringLiteral("/filelink")));

        // The links themselves are removed, but nothing is removed through them.
        QVERIFY(vrn::FileUtils::removeDir(root));
        QVERIFY(!QFileInfo::exists(root));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/precious.txt")));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/inner/precious.txt")));

        // Nor is a link handed over itself followed.
        const QString link = path(QStringLiteral("link"));
        QVERIFY(QFile::link(outside, link));
        // Given a link as the root, the call returns false and leaves the target's files.
        QVERIFY(!vrn::FileUtils::removeDir(link));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/precious.txt")));
    }

    void documentTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("title");
        // The title is the file name alone with a star appended when modified, and a bare name is
        // used as it is.
        QTest::newRow("modified") << "/docs/a/b.ypx" << true << "b.ypx*";
        QTest::newRow("unmodified") << "/docs/a/b.ypx" << false << "b.ypx";
        QTest::newRow("bare name") << "Untitled" << true << "Untitled*";
    }
    void documentTitle()
    {
        QFETCH(QString, path);
        QFETCH(bool, modified);
        QFETCH(QString, title);
        QCOMPARE(vrn::FileUtils::documentTitle(path, modified), title);
    }

    void isUntitled()
    {
        // Untitled means no such path exists, so neither an existing file nor a folder is
        // untitled.
        QVERIFY(vrn::FileUtils::isUntitled(path(QStringLiteral("never-saved.ypx"))));
        touch(path(QStringLiteral("saved.ypx")));
        QVERIFY(!vrn::FileUtils::isUntitled(path(QStringLiteral("saved.ypx"))));
        QVERIFY(!vrn::FileUtils::isUntitled(m_dir->path()));
    }

    void fileNameEncodingRoundTrips()
    {
        const QString name = QString::fromUtf8("/tmp/\u00e9t\u00e9.png");
        // Non-ASCII characters must survive encoding to bytes and decoding from both the byte
        // array and its raw char pointer.
        const QByteArray encoded = vrn::FileUtils::encodeFileName(name);
        QCOMPARE(vrn::FileUtils::decodeFileName(encoded), name);
        QCOMPARE(vrn::FileUtils::decodeFileName(encoded.constData()), name);
    }

    void desktopOperationsDoNothing()
    {
        touch(path(QStringLiteral("item")));
        // None of these desktop actions changes the folder: trash and duplicate return false, and
        // afterwards item is still the only entry.
        vrn::FileUtils::revealInFinder(path(QStringLiteral("item")));
        QVERIFY(!vrn::FileUtils::moveToTrash(path(QStringLiteral("item"))));
        QVERIFY(!vrn::FileUtils::duplicateFileSystemItem(path(QStringLiteral("item"))));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("item")});
    }
};

SPIRELLE_TEST_MAIN(TestFileUtilsNames)
#include "tst_fileutilsnames.moc"
