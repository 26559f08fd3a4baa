/*
 * Tests translation support: how the first language code is chosen from a -lang argument or the
 * locale, how the i18n.dat list in the resource folder is read into lines, combo box entries and
 * supported codes, the fallback to English, which language init installs, how localized file names
 * are chosen, and the shared instance. Each test writes the list file itself and cleanup deletes
 * the whole i18n folder afterwards. CountingSupport records the codes init asks to install instead
 * of installing translations.
 */
#include "fileutils.h"
#include "i18nsupport.h"
#include "testapplication.h"

#include <QComboBox>
#include <QtTest>

namespace {

using Entries = QList<QPair<QString, QString>>;

// Counts the languages it is asked to install instead of installing them.
class CountingSupport : public vrn::I18NSupport
{
public:
    // Codes in the order installTranslations was called; each call reports success.
    QStringList installed;
    bool installTranslations(const QString& code) override
    {
        installed << code;
        return true;
    }
};

} // namespace

class TestI18NSupport : public QObject
{
    Q_OBJECT

    static QString folder() { return vrn::FileUtils::applicationResourceFolder() + QStringLiteral("/i18n"); }
    static QString listPath() { return folder() + QStringLiteral("/i18n.dat"); }

    // Creates the folder again because cleanup removed it; Truncate drops old content, and the
    // file closes when the helper returns, before I18NSupport reads it.
    static void writeList(const QByteArray& content)
    {
        QDir().mkpath(folder());
        QFile file(listPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private slots:
    void cleanup()
    {
        QDir(folder()).removeRecursively();
    }

    // The first -lang value is kept as given, with case and region; a missing, empty, overlong or
    // path-like value falls back to the locale. From the locale the region is dropped, so pt_BR
    // gives pt and zh_TW gives zh, but zh_CN stays zh_CN and C stays C.
    void initialLanguage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::newRow("-lang wins over the locale") << QStringList{"app", "-lang", "fr"} << "de_DE" << "fr";
        QTest::newRow("-lang is kept as given") << QStringList{"app", "-lang", "FR"} << "de_DE" << "FR";
        QTest::newRow("first -lang counts") << QStringList{"app", "-lang", "it", "-lang", "fr"} << "de_DE" << "it";
        QTest::newRow("-lang with a region") << QStringList{"app", "-x", "-lang", "zh_CN"} << "de_DE" << "zh_CN";
        QTest::newRow("-lang without a value") << QStringList{"app", "-lang"} << "de_DE" << "de";
        QTest::newRow("no arguments") << QStringList{"app"} << "de_DE" << "de";
        QTest::newRow("portuguese of brazil") << QStringList{"app"} << "pt_BR" << "pt";
        QTest::newRow("chinese of taiwan") << QStringList{"app"} << "zh_TW" << "zh";
        QTest::newRow("simplified chinese") << QStringList{"app"} << "zh_CN" << "zh_CN";
        QTest::newRow("C locale") << QStringList{"app"} << "C" << "C";
        // The code becomes part of a file name: nothing else is taken.
        QTest::newRow("path in -lang") << QStringList{"app", "-lang", "../../../tmp/x"} << "de_DE" << "de";
        QTest::newRow("separator in -lang") << QStringList{"app", "-lang", "de/x"} << "en_US" << "en";
        QTest::newRow("empty -lang") << QStringList{"app", "-lang", ""} << "en_US" << "en";
        QTest::newRow("overlong -lang") << QStringList{"app", "-lang", "deutsch"} << "en_US" << "en";
    }

    void initialLanguage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(QString, code);
        QCOMPARE(vrn::I18NSupport::initialLanguageCode(arguments, locale), code);
    }

    // Lines have the form "Name :: code". Lines are trimmed and inner runs of blanks collapsed,
    // empty lines and CR are dropped, so "  English   ::en  " becomes "English ::en". Lines
    // without exactly one separator are listed but give no combo entry; codes are compared with
    // exact case.
    void languageList_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("supported");
        QTest::addColumn<QStringList>("unsupported");

        QTest::newRow("two languages")
            << QByteArray("English :: en\nDeutsch :: de\n") << QStringList{"English :: en", "Deutsch :: de"}
            << Entries{{"English", "en"}, {"Deutsch", "de"}} << QStringList{"en", "de"}
            << QStringList{"fr", "DE", ""};
        QTest::newRow("blanks and empty lines")
            << QByteArray("\n  English   ::en  \n\n\t\nDeutsch::  de\r\n")
            << QStringList{"English ::en", "Deutsch:: de"} << Entries{{"English", "en"}, {"Deutsch", "de"}}
            << QStringList{"en", "de"} << QStringList{};
        QTest::newRow("line without separator")
            << QByteArray("Fran\xc3\xa7" "ais\nEnglish :: en\n") << QStringList{QString::fromUtf8("Français"), "English :: en"}
            << Entries{{"English", "en"}} << QStringList{"en"} << QStringList{"fr", QString::fromUtf8("Français")};
        // The line with two separators gives no combo entry, yet its middle part de counts as
        // supported and its last part does not.
        QTest::newRow("two separators")
            << QByteArray("Deutsch :: de :: extra\nFran\xc3\xa7" "ais :: fr\n")
            << QStringList{"Deutsch :: de :: extra", QString::fromUtf8("Français :: fr")}
            << Entries{{QString::fromUtf8("Français"), "fr"}} << QStringList{"de", "fr"} << QStringList{"extra"};
        QTest::newRow("regional codes")
            << QByteArray("Chinese :: zh_CN\n") << QStringList{"Chinese :: zh_CN"} << Entries{{"Chinese", "zh_CN"}}
            << QStringList{"zh_CN"} << QStringList{"zh"};
        QTest::newRow("empty file") << QByteArray() << QStringList{} << Entries{} << QStringList{}
                                    << QStringList{"en"};
    }

    // Existing combo items stay; each entry is appended with the name as text, the code as data
    // and no icon.
    void languageList()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QFETCH(Entries, entries);
        QFETCH(QStringList, supported);
        QFETCH(QStringList, unsupported);
        writeList(content);
        vrn::I18NSupport support;
        QCOMPARE(support.supportedLanguages(), lines);

        QComboBox combo;
        combo.addItem(QStringLiteral("kept"), QStringLiteral("kept"));
        support.populateSupportedLanguageComboBox(&combo);
        QCOMPARE(combo.count(), entries.size() + 1);
        QCOMPARE(combo.itemText(0), QStringLiteral("kept"));
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(combo.itemText(i + 1), entries.at(i).first);
            QCOMPARE(combo.itemData(i + 1), QVariant(entries.at(i).second));
            QVERIFY(combo.itemIcon(i + 1).isNull());
        }
        for (const QString& code : supported)
            QVERIFY2(support.isSupported(code), qPrintable(code));
        for (const QString& code : unsupported)
            QVERIFY2(!support.isSupported(code), qPrintable(code));
    }

    // Without a list nothing is supported, even the system language, supportedUILanguage falls
    // back to en, and the combo gets no entries.
    void missingListSupportsNothing()
    {
        vrn::I18NSupport support;
        support.setSystemLanguage(QStringLiteral("de"));
        QVERIFY(support.supportedLanguages().isEmpty());
        QVERIFY(!support.isSupported(QStringLiteral("de")));
        QCOMPARE(support.supportedUILanguage(), QStringLiteral("en"));
        QComboBox combo;
        support.populateSupportedLanguageComboBox(&combo);
        QCOMPARE(combo.count(), 0);
    }

    // The system language is returned only when listed with exact case; otherwise en, as in the DE
    // row.
    void supportedUILanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("listed") << "de" << "de";
        QTest::newRow("not listed") << "fr" << "en";
        QTest::newRow("empty") << "" << "en";
        QTest::newRow("case differs") << "DE" << "en";
    }

    void supportedUILanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        writeList("English :: en\nDeutsch :: de\n");
        vrn::I18NSupport support;
        support.setSystemLanguage(code);
        QCOMPARE(support.systemLanguage(), code);
        QCOMPARE(support.supportedUILanguage(), expected);
    }

    // init installs the system language once when the list names it, even when it is listed twice;
    // with no list, not even en is installed.
    void initInstallsListedLanguagesOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("installed");
        QTest::newRow("listed") << QByteArray("English :: en\nDeutsch :: de\n") << "de" << QStringList{"de"};
        QTest::newRow("listed twice") << QByteArray("Deutsch :: de\nGerman :: de\n") << "de" << QStringList{"de"};
        QTest::newRow("middle part of a line with two separators") << QByteArray("Deutsch :: de :: x\n") << "de"
                                                                   << QStringList{"de"};
        QTest::newRow("not listed") << QByteArray("English :: en\n") << "de" << QStringList{};
        QTest::newRow("no list") << QByteArray() << "en" << QStringList{};
    }

    void initInstallsListedLanguagesOnce()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, code);
        QFETCH(QStringList, installed);
        if (!content.isEmpty())
            writeList(content);
        CountingSupport support;
        support.setSystemLanguage(code);
        // Setting the language alone installs nothing; only init does.
        QVERIFY(support.installed.isEmpty());
        support.init();
        QCOMPARE(support.installed, installed);
    }

    void localFiles_data()
    {
        QTest::addColumn<bool>("localFileExists");
        QTest::newRow("local file exists") << true;
        QTest::newRow("no local file") << false;
    }

    // localResourceWithName looks in the resource folder and returns a full path, localName looks
    // in the current folder and returns the bare name; both fill %1 with the system language and
    // fall back to the default name when that file is missing.
    void localFiles()
    {
        QFETCH(bool, localFileExists);
        const QString resourceFolder = vrn::FileUtils::applicationResourceFolder();
        QTemporaryDir current;
        const QString previous = QDir::currentPath();
        // Switching to an empty temporary folder makes notes_de.txt exist only when the row
        // creates it; the old folder is restored at the end.
        QDir::setCurrent(current.path());
        const QString resourceFile = resourceFolder + QStringLiteral("/help_de.html");
        if (localFileExists) {
            // Opening for writing creates an empty file; the temporary QFile closes at the end of
            // the statement.
            QFile(resourceFile).open(QIODevice::WriteOnly);
            QFile(current.filePath(QStringLiteral("notes_de.txt"))).open(QIODevice::WriteOnly);
        }

        vrn::I18NSupport support;
        support.setSystemLanguage(QStringLiteral("de"));
        QCOMPARE(support.localResourceWithName(QStringLiteral("help_%1.html"), QStringLiteral("help.html")),
                 resourceFolder + (localFileExists ? QStringLiteral("/help_de.html") : QStringLiteral("/help.html")));
        QCOMPARE(support.localName(QStringLiteral("notes_%1.txt"), QStringLiteral("notes.txt")),
                 localFileExists ? QStringLiteral("notes_de.txt") : QStringLiteral("notes.txt"));

        // cleanup removes only the i18n folder, so this file is deleted here.
        QFile::remove(resourceFile);
        QDir::setCurrent(previous);
    }

    // Registering replaces the shared object; after the host is deleted, instance() returns an
    // object that is not the deleted one, as its language shows.
    void sharedInstance()
    {
        vrn::I18NSupport* shared = vrn::I18NSupport::instance();
        QCOMPARE(vrn::I18NSupport::instance(), shared);
        CountingSupport* host = new CountingSupport;
        vrn::I18NSupport::registerInstance(host);
        QCOMPARE(vrn::I18NSupport::instance(), host);

        // The application deletes its translation object when it ends.
        host->setSystemLanguage(QStringLiteral("xx"));
        delete host;
        QVERIFY(vrn::I18NSupport::instance()->systemLanguage() != QStringLiteral("xx"));
        // Leaves no shared object behind for later tests.
        vrn::I18NSupport::registerInstance(nullptr);
    }
};

SPIRELLE_TEST_MAIN(TestI18NSupport)
#include "tst_i18nsupport.moc"
