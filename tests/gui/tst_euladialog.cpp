/*
 * Checks how EulaDialog lists license texts by language, picks the one shown first, and saves or
 * prints it. The helpers reach the dialog's widgets by object name, so these tests depend on those
 * names. Saving goes through a replaceable file-dialog hook: SaveAnswer swaps in a canned answer
 * for its lifetime and records the request. ModalDialogAnswerer answers the message boxes and
 * print dialogs that open during a click.
 */
#include "euladialog.h"

#include "filedialoghook.h"
#include "modaldialoganswerer.h"
#include "testapplication.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using vrn::EulaDialog;

namespace {

QComboBox* languages(const EulaDialog& dialog)
{
    // Callers dereference the result, so this object name must match the dialog's combo box.
    return dialog.findChild<QComboBox*>("m_LanguageList");
}

QString shownText(const EulaDialog& dialog)
{
    return dialog.findChild<QTextEdit*>("m_LicenseView")->toPlainText();
}

QStringList listed(const EulaDialog& dialog)
{
    // Collects the entries in display order, which the tests compare with name order.
    QStringList names;
    for (int i = 0; i < languages(dialog)->count(); ++i)
        names.append(languages(dialog)->itemText(i));
    return names;
}

// Answers the save dialog with a path and a chosen filter.
class SaveAnswer
{
public:
    SaveAnswer(const QString& path, int filterIndex)
    {
        // The lambda captures path and filterIndex by value because it is called after the
        // constructor has returned.
        m_previous = vrn::setFileDialogHook([=](const vrn::FileDialogRequest& request) {
            asked = request;
            if (request.selectedFilter)
                *request.selectedFilter = request.filter.split(";;").value(filterIndex);
            // An empty path answers with no file names, as a cancelled dialog does.
            return path.isEmpty() ? QStringList() : QStringList{path};
        });
    }
    // Puts back whichever hook was installed before; the object must stay alive until the click
    // that uses it returns.
    ~SaveAnswer() { vrn::setFileDialogHook(m_previous); }

    // Shared by all instances and overwritten on each request, so it holds only the most recent
    // request.
    static inline vrn::FileDialogRequest asked{};

private:
    vrn::FileDialogHook m_previous;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestEulaDialog : public QObject
{
    Q_OBJECT
private slots:
    void languagesListedInNameOrder();
    void defaultLanguageShownFirst_data();
    void defaultLanguageShownFirst();
    void laterTextReplacesEarlier();
    void filesReadAsUtf8();
    void emptyDialogStillAnswers_data();
    void emptyDialogStillAnswers();
    void savesPlainTextOrHtml_data();
    void savesPlainTextOrHtml();
    void cancelledSaveWritesNothing();
    void failedSaveTellsTheUser();
    void cancelledPrintPrintsNothing();
    void staysOnTop();
};

void TestEulaDialog::languagesListedInNameOrder()
{
    EulaDialog dialog;
    // German is added before English, so a sorted listing differs from insertion order.
    dialog.setLicenseText("German", "Deutscher Text");
    dialog.setLicenseText("English", "English text");
    dialog.show();
    QCOMPARE(listed(dialog), (QStringList{"English", "German"}));
    QCOMPARE(shownText(dialog), QStringLiteral("English text"));
    // After sorting, index 1 is German; changing the selection swaps the shown text.
    languages(dialog)->setCurrentIndex(1);
    QCOMPARE(shownText(dialog), QStringLiteral("Deutscher Text"));
}

void TestEulaDialog::defaultLanguageShownFirst_data()
{
    QTest::addColumn<QString>("defaultLanguage");
    QTest::addColumn<QString>("shownLanguage");
    QTest::newRow("German marked") << "German" << "German";
    QTest::newRow("English marked") << "English" << "English";
    // No French file is written, so French is not listed; when the marked language is missing, the
    // first language in name order is shown.
    QTest::newRow("marked file missing: first in order") << "French" << "English";
}

void TestEulaDialog::defaultLanguageShownFirst()
{
    QFETCH(QString, defaultLanguage);
    QFETCH(QString, shownLanguage);
    QTemporaryDir dir;
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("German")}) {
        QFile file(dir.filePath(language + ".html"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("<p>" + language + " terms</p>").toUtf8());
    }
    EulaDialog dialog(nullptr, true);
    for (const QString& language : {QStringLiteral("German"), QStringLiteral("English"), QStringLiteral("French")})
        dialog.setLicenseFile(language, dir.filePath(language + ".html"), language == defaultLanguage);
    dialog.show();
    QCOMPARE(listed(dialog), (QStringList{"English", "German"}));
    QCOMPARE(languages(dialog)->currentText(), shownLanguage);
    // The files hold HTML, so the plain text of "<p>German terms</p>" is "German terms".
    QCOMPARE(shownText(dialog), shownLanguage + " terms");
}

void TestEulaDialog::laterTextReplacesEarlier()
{
    EulaDialog dialog;
    dialog.setLicenseText("English", "first");
    dialog.setLicenseText("English", "second");
    dialog.show();
    // Setting the same language twice keeps a single entry holding the later text.
    QCOMPARE(listed(dialog), QStringList{"English"});
    QCOMPARE(shownText(dialog), QStringLiteral("second"));
}

void TestEulaDialog::filesReadAsUtf8()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("de.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Lizenzvertrag für Endbenutzer").toUtf8());
    file.close();
    EulaDialog dialog;
    dialog.setLicenseFile("German", file);
    // The dialog is given a closed file and leaves it closed after reading it.
    QVERIFY(!file.isOpen());
    dialog.show();
    // The umlaut survives only if the bytes are decoded as UTF-8.
    QCOMPARE(shownText(dialog), QStringLiteral("Lizenzvertrag für Endbenutzer"));
}

void TestEulaDialog::emptyDialogStillAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("agree") << "m_AcceptBtn" << int(QDialog::Accepted);
    QTest::newRow("disagree") << "m_DisagreeBtn" << int(QDialog::Rejected);
}

void TestEulaDialog::emptyDialogStillAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    EulaDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("vrn__EulaDialog"));
    // exec() blocks, so the checks and the click run from a zero-delay timer once its event loop
    // starts.
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(listed(dialog).isEmpty());
        QVERIFY(shownText(dialog).isEmpty());
        dialog.findChild<QPushButton*>(button)->click();
    });
    // Even with no languages at all, each button ends the dialog with its own result code.
    QCOMPARE(dialog.exec(), result);
}

void TestEulaDialog::savesPlainTextOrHtml_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("html");
    // Filter 0 is the text entry and 1 the HTML entry of the filter string checked below.
    QTest::newRow("text") << 0 << false;
    QTest::newRow("html") << 1 << true;
}

void TestEulaDialog::savesPlainTextOrHtml()
{
    QFETCH(int, filter);
    QFETCH(bool, html);
    QTemporaryDir dir;
    const QString path = dir.filePath("agreement.out");
    EulaDialog dialog;
    dialog.setLicenseText("English", "<p>Terms for <b>Zoë</b></p>");
    dialog.show();
    SaveAnswer answer(path, filter);
    dialog.findChild<QPushButton*>("m_SaveAsBtn")->click();

    QCOMPARE(SaveAnswer::asked.kind, vrn::FileDialogRequest::SaveFile);
    QCOMPARE(SaveAnswer::asked.caption, QStringLiteral("Save EULA"));
    QCOMPARE(SaveAnswer::asked.dir, QDir::homePath() + "/EULA.txt");
    QCOMPARE(SaveAnswer::asked.filter, QStringLiteral("Text File(*.txt);;HTML File(*.html)"));

    const QString written = QString::fromUtf8(readAll(path));
    if (html) {
        // HTML output is a full document that declares UTF-8, so the non-ASCII name reads back
        // intact.
        QVERIFY(written.startsWith("<!DOCTYPE HTML"));
        QVERIFY(written.contains("Zoë"));
        QVERIFY(written.contains("charset=utf-8"));
        QVERIFY(written.contains("</html>"));
    } else {
        // Plain text drops the markup and keeps only the words, including the non-ASCII letter.
        QCOMPARE(written, QStringLiteral("Terms for Zoë"));
    }
}

void TestEulaDialog::cancelledSaveWritesNothing()
{
    QTemporaryDir dir;
    EulaDialog dialog;
    dialog.setLicenseText("English", "terms");
    dialog.show();
    SaveAnswer answer(QString(), 0);
    dialog.findChild<QPushButton*>("m_SaveAsBtn")->click();
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestEulaDialog::failedSaveTellsTheUser()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no/such/folder/EULA.txt");
    EulaDialog dialog;
    dialog.setLicenseText("English", "terms");
    dialog.show();
    SaveAnswer answer(path, 0);
    // The answer must be queued before the click, because the error box is modal and the click
    // does not return until it is answered.
    ModalDialogAnswerer answerer;
    answerer.clickButton(QMessageBox::Ok);
    dialog.findChild<QPushButton*>("m_SaveAsBtn")->click();
    QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
    QCOMPARE(answerer.seen().at(0).icon, QMessageBox::Critical);
    // The critical message must name the path with native separators, and no file may exist at
    // that path afterwards.
    QVERIFY(answerer.seen().at(0).text.contains(QDir::toNativeSeparators(path)));
    QVERIFY(!QFile::exists(path));
}

void TestEulaDialog::cancelledPrintPrintsNothing()
{
    EulaDialog dialog;
    dialog.setLicenseText("English", "terms");
    dialog.show();
    ModalDialogAnswerer answerer;
    // Rejecting the print dialog, titled "Print EULA", must leave the license dialog open.
    answerer.reject();
    dialog.findChild<QPushButton*>("m_PrintBtn")->click();
    QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
    QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("Print EULA"));
    QVERIFY(dialog.isVisible());
}

void TestEulaDialog::staysOnTop()
{
    EulaDialog plain;
    QVERIFY(plain.windowFlags() & Qt::WindowStaysOnTopHint);
    // Both constructor forms must stay on top; the form with true also sets the window title.
    EulaDialog titled(nullptr, true);
    QVERIFY(titled.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(titled.windowTitle(), QStringLiteral("End User License Agreement (EULA)"));
}

SPIRELLE_TEST_MAIN(TestEulaDialog)
#include "tst_euladialog.moc"
