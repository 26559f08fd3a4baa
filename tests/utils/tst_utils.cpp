/*
 * Unit tests for the helpers in vrn::Utils and vrn::AccountInformation. Each data-driven check has
 * a _data slot that fills a table of rows, and QtTest runs the matching slot once per row. The
 * version, URL and string checks compare results against fixed expectations. The system checks
 * compare against Qt's own answers or against the output of the id command. The message-box checks
 * use a ModalDialogAnswerer, set up before each call, to close the dialog and record what it
 * showed.
 */
#include "accountinformation.h"
#include "modaldialoganswerer.h"
#include "testapplication.h"
#include "utils.h"

#include <QProcess>
#include <QtTest>

class TestUtils : public QObject
{
    Q_OBJECT
private slots:
    void splitVersionString_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QList<int>>("components");
        // An empty string still yields three zeros, so parts are padded up to three.
        QTest::newRow("empty") << "" << QList<int>{0, 0, 0};
        QTest::newRow("major only") << "2" << QList<int>{2, 0, 0};
        // Padding only fills up to three parts; a fourth part is kept, not dropped.
        QTest::newRow("four parts kept") << "1.2.3.4" << QList<int>{1, 2, 3, 4};
        // "1-beta" is not a whole number, so only that part becomes 0 while "2" and "0" keep their
        // values.
        QTest::newRow("suffix spoils its part") << "2.0.1-beta" << QList<int>{2, 0, 0};
        // An empty part between two dots counts as 0 and does not shift the parts after it.
        QTest::newRow("empty inner part") << "1..3" << QList<int>{1, 0, 3};
        QTest::newRow("letters") << "x.5" << QList<int>{0, 5, 0};
        // 99999999999 does not fit in an int and becomes 0; the string has two parts, so padding
        // adds the third 0.
        QTest::newRow("beyond int") << "99999999999.1" << QList<int>{0, 1, 0};
    }
    void splitVersionString()
    {
        QFETCH(QString, version);
        QFETCH(QList<int>, components);
        QCOMPARE(vrn::Utils::splitVersionString(version), components);
    }

    void compareVersionStrings_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("padded equal") << "1.2" << "1.2.0" << 0;
        // Parts are compared as numbers, so 10 beats 9 even though "1.10" sorts before "1.9" as
        // text.
        QTest::newRow("numeric not textual") << "1.10" << "1.9" << 1;
        // Differing fourth parts still compare equal, so comparison looks at three parts although
        // splitVersionString keeps four.
        QTest::newRow("fourth part ignored") << "1.2.3.9" << "1.2.3.1" << 0;
        QTest::newRow("lower major") << "0.9.9" << "1" << -1;
        QTest::newRow("third decides") << "3.1.2" << "3.1.10" << -1;
        QTest::newRow("identical") << "4.5.6" << "4.5.6" << 0;
    }
    void compareVersionStrings()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        // The second argument is saved so the test can check that the call leaves it unchanged.
        const QString bBefore = b;
        QCOMPARE(vrn::Utils::compareVersionStrings(a, b), result);
        QCOMPARE(b, bBefore);
        // Swapping the arguments must negate the result: "1.10" against "1.9" gives 1, and the
        // reverse call must give -1.
        QString aCopy = a;
        QCOMPARE(vrn::Utils::compareVersionStrings(b, aCopy), -result);
    }

    void encodeURL_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("blank") << "a b" << "a%20b";
        QTest::newRow("ampersand") << "x&y=z" << "x%26y%3Dz";
        QTest::newRow("plus") << "1+1" << "1%2B1";
        QTest::newRow("unreserved stay") << "Az09-._~" << "Az09-._~";
        QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("\xc3\xa9t\xc3\xa9") << "%C3%A9t%C3%A9";
        QTest::newRow("percent itself") << "50%" << "50%25";
        QTest::newRow("slash and query") << "/a?b#c" << "%2Fa%3Fb%23c";
    }
    void encodeURL()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(vrn::Utils::encodeURL(text), encoded);
        // Each row is also a round trip; encoded is plain ASCII, so toLatin1 yields exactly the
        // bytes decodeURL receives.
        QCOMPARE(vrn::Utils::decodeURL(encoded.toLatin1()), text);
    }

    void decodeURLReadsUtf8AndLeavesStrayPercent()
    {
        QCOMPARE(vrn::Utils::decodeURL("%E2%82%AC"), QString(QChar(0x20AC)));
        // A percent sign with no two hex digits after it stays as literal text instead of failing.
        QCOMPARE(vrn::Utils::decodeURL("100%"), QStringLiteral("100%"));
    }

    void toStdStringKeepsEveryByte()
    {
        // Four characters must come back as four bytes, with the last one 0xE9, so each character
        // maps to a single byte rather than to its multi-byte UTF-8 form.
        const std::string text = vrn::Utils::toStdString(QString::fromUtf8("caf\xc3\xa9"));
        QCOMPARE(text.size(), size_t(4));
        QCOMPARE(static_cast<unsigned char>(text[3]), static_cast<unsigned char>(0xE9));
    }

    void systemNameAndVersion()
    {
        QCOMPARE(vrn::Utils::os(), QSysInfo::kernelType());
        QVERIFY(!vrn::Utils::osVersionString().isEmpty());
    }

    void canonicalLanguageKeyNamesTheDefaultLocale()
    {
        // The current default locale is saved so the tests that run after this one see it again.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(vrn::Utils::canonicalLanguageKey(), QStringLiteral("German"));
        QLocale::setDefault(before);
    }

    void usernameIsTheLoginName()
    {
        // The expected name comes from running id -un, so this test needs that command on the
        // PATH; trimmed() drops its trailing newline.
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-un")});
        QVERIFY(id.waitForFinished());
        const QString expected = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
        const QString name = vrn::AccountInformation::username();
        QCOMPARE(name, expected);
        QVERIFY(!name.endsWith(QChar(0)));
        // Here fullUsername must return the same text as the plain login name.
        QCOMPARE(vrn::AccountInformation::fullUsername(), name);
    }

    void messageBoxes_data()
    {
        // variant picks which display helper the test calls, and icon is the QMessageBox::Icon
        // that helper must show, stored as an int.
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("icon");
        QTest::newRow("info") << 0 << int(QMessageBox::Information);
        QTest::newRow("warning") << 1 << int(QMessageBox::Warning);
        QTest::newRow("error") << 2 << int(QMessageBox::Critical);
        QTest::newRow("given icon") << 3 << int(QMessageBox::Question);
    }
    void messageBoxes()
    {
        QFETCH(int, variant);
        QFETCH(int, icon);
        // The answer is set up before the display call, so it is ready when the dialog opens.
        ModalDialogAnswerer answerer;
        answerer.clickButton(QMessageBox::Ok);
        const QString text = QStringLiteral("Something happened.");
        switch (variant) {
        case 0:
            vrn::Utils::displayInfoMessage(nullptr, text, QString());
            break;
        case 1:
            vrn::Utils::displayWarningMessage(nullptr, text, QStringLiteral("Details"));
            break;
        case 2:
            vrn::Utils::displayErrorMessage(nullptr, text, QString());
            break;
        default:
            vrn::Utils::displayMessage(nullptr, text, QStringLiteral("Details"), QMessageBox::Question);
        }
        // If any expected dialog went unanswered, the answerer's own failure text is reported.
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        const ModalDialogAnswerer::Seen& seen = answerer.seen().at(0);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.text, text);
        // Every helper must offer Ok as its only button, even when details are passed.
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void errorMessageWithoutInformativeTextShowsTheTextAlone()
    {
        ModalDialogAnswerer answerer;
        // Pressing Escape instead of clicking a button must also close the error box.
        answerer.answerWith([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        vrn::Utils::displayErrorMessage(nullptr, QStringLiteral("Upload failed."), QString());
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        // An empty informative string must leave the informative text empty and put the message in
        // the main text alone.
        QCOMPARE(answerer.seen().at(0).informativeText, QString());
        QCOMPARE(answerer.seen().at(0).text, QStringLiteral("Upload failed."));
    }
};

SPIRELLE_TEST_MAIN(TestUtils)
#include "tst_utils.moc"
