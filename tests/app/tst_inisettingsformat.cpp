/*
 * Checks the kelm INI reader and writer by sending a settings map through an in-memory buffer and
 * back, and through real files opened with kelm::iniSettingsFormat(). Plain text, numbers and
 * flags are expected back as text, while string lists, byte arrays, rectangles and sizes keep
 * their type. One test writes a file through QSettings and reads a copy of it, proving that a
 * lowercase "general" group keeps its case. Another feeds damaged lines and expects the reader to
 * report failure yet keep every readable entry.
 */
#include "inisettingsformat.h"

#include "testapplication.h"

#include <QBuffer>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest>

class TestIniSettingsFormat : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void groupGeneralSurvivesARestart();
    void damagedLinesAreSkipped();
};

// Each row names a key, the value written and the value expected after reading back. The rows
// cover keys and texts that contain characters INI syntax treats specially.
void TestIniSettingsFormat::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    // Text, numbers and flags come back as text, as from any INI file.
    QTest::newRow("text") << "name" << QVariant("velmora") << QVariant("velmora");
    QTest::newRow("the group general") << "general/HasLicenseAccepted" << QVariant("1.0.0") << QVariant("1.0.0");
    QTest::newRow("the group General") << "General/key" << QVariant("x") << QVariant("x");
    // A bool false is expected back as the text "false", not as a bool.
    QTest::newRow("flag") << "general/firstRun" << QVariant(false) << QVariant("false");
    QTest::newRow("number") << "update/checkInterval" << QVariant(30) << QVariant("30");
    QTest::newRow("line breaks and tabs") << "a/b" << QVariant("one\ntwo\r\tthree\\") << QVariant("one\ntwo\r\tthree\\");
    QTest::newRow("leading at and blanks") << "a/b" << QVariant("@Variant(x)  ") << QVariant("@Variant(x)  ");
    QTest::newRow("leading blank") << "a/b" << QVariant(" x") << QVariant(" x");
    QTest::newRow("empty text") << "a/b" << QVariant(QString()) << QVariant(QString());
    // The key mixes "::", blanks, brackets, "=", "%" and ";". The writer has to escape all of
    // these and the reader has to undo the escaping.
    QTest::newRow("odd key names") << "dialogs/vrn::Dialog [1]/g=e%o;metry" << QVariant("v") << QVariant("v");
    QTest::newRow("non-ASCII key and value") << QString::fromUtf8("Grüße/Größe") << QVariant(QString::fromUtf8("Ärger ✓"))
                                             << QVariant(QString::fromUtf8("Ärger ✓"));
    // Everything else keeps its type.
    const QStringList files{"/a/b.ypx", "/c,d.ypq"};
    QTest::newRow("text list") << "general/recentFileList" << QVariant(files) << QVariant(files);
    // The explicit length keeps the embedded zero byte; the C-string constructor would otherwise
    // stop at it.
    const QByteArray bytes("\x01\x00\xff=\n", 5);
    QTest::newRow("bytes") << "dialogs/x/geometry" << QVariant(bytes) << QVariant(bytes);
    QTest::newRow("rectangle") << "Window/Geometry" << QVariant(QRect(10, 20, 800, 600)) << QVariant(QRect(10, 20, 800, 600));
    QTest::newRow("size") << "fractal/defaultSize" << QVariant(QSize(800, 600)) << QVariant(QSize(800, 600));
}

void TestIniSettingsFormat::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    QSettings::SettingsMap written;
    written.insert(key, value);
    // A second fixed entry proves that writing one key neither drops nor overwrites another.
    written.insert(QStringLiteral("other/key"), QStringLiteral("kept"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(kelm::writeIniSettings(buffer, written));
    buffer.close();

    buffer.open(QIODevice::ReadOnly);
    QSettings::SettingsMap read;
    QVERIFY(kelm::readIniSettings(buffer, read));
    // QMap keys come sorted, so this fails only if a key was lost, added or renamed. A case change
    // of "General" would count as a rename.
    QCOMPARE(read.keys(), written.keys());
    QCOMPARE(read.value(key), expected);
    QCOMPARE(read.value(QStringLiteral("other/key")), QVariant("kept"));
}

// The toolkit's own INI format would give "general/..." back as "General/...".
void TestIniSettingsFormat::groupGeneralSurvivesARestart()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        // The scope ends before the copy is made, so the QSettings destructor has already written
        // the file.
        QSettings settings(path, kelm::iniSettingsFormat());
        settings.setValue(QStringLiteral("/general/HasLicenseAccepted"), QStringLiteral("1.0.0"));
        settings.setValue(QStringLiteral("Window/isMaximized"), false);
    }
    // A new process would parse the file again; a new file name makes the
    // toolkit do so here.
    const QString copy = folder.filePath(QStringLiteral("copy.ini"));
    QVERIFY(QFile::copy(path, copy));
    QSettings reread(copy, kelm::iniSettingsFormat());
    QCOMPARE(reread.value(QStringLiteral("/general/HasLicenseAccepted")).toString(), QStringLiteral("1.0.0"));
    // The default of true makes a missing key fail the check.
    QCOMPARE(reread.value(QStringLiteral("Window/isMaximized"), true).toBool(), false);
}

void TestIniSettingsFormat::damagedLinesAreSkipped()
{
    QByteArray text("top=1\n[group]\nno equals sign\nkey=@Variant(not base64\ngood=yes\n");
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    QSettings::SettingsMap read;
    // The reader returns false for the damaged lines. It still yields "top" before them and
    // "group/good" after them, and the latter still falls under [group].
    QVERIFY(!kelm::readIniSettings(buffer, read));
    QCOMPARE(read.value(QStringLiteral("top")), QVariant("1"));
    QCOMPARE(read.value(QStringLiteral("group/good")), QVariant("yes"));
    QVERIFY(!read.contains(QStringLiteral("group/key")));
}

SPIRELLE_TEST_MAIN(TestIniSettingsFormat)
#include "tst_inisettingsformat.moc"
