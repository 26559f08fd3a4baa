/*
 * Tests the vrn::FileUtils file dialogs and save question without showing real dialogs.
 * ScriptedDialogs installs a file dialog hook that records each FileDialogRequest and returns a
 * scripted list of paths. ModalDialogAnswerer answers the save message box. Every test starts from
 * cleared settings and a fresh temporary folder. Each then checks which folder a dialog starts in,
 * and into which last-folder entry the result goes: the general one or one per standard location.
 */
#include "filedialoghook.h"
#include "fileutils.h"
#include "modaldialoganswerer.h"
#include "settings.h"
#include "testapplication.h"

#include <QtTest>

// Answers the file dialogs with scripted paths and records what was asked.
class ScriptedDialogs
{
public:
    ScriptedDialogs()
    {
        // The lambda captures this, so the object must outlive every dialog call made while it is
        // alive; the destructor installs an empty function in its place.
        vrn::setFileDialogHook([this](const vrn::FileDialogRequest& request) {
            requests.append(request);
            // An empty answer list plays a cancelled dialog.
            return answer;
        });
    }
    ~ScriptedDialogs() { vrn::setFileDialogHook({}); }

    QStringList answer;
    QList<vrn::FileDialogRequest> requests;
};

class TestFileUtilsDialogs : public QObject
{
    Q_OBJECT
private:
    // Replaced in init, so each test's folders are removed when the next one starts.
    QScopedPointer<QTemporaryDir> m_dir;
    QString folder(const QString& relative) const
    {
        // Creates the folder with its parents and returns its path, so every folder stored in
        // settings exists.
        const QString path = m_dir->filePath(relative);
        QDir().mkpath(path);
        return path;
    }
    static vrn::Settings* settings() { return vrn::Settings::instance(); }
    static QString documents() { return vrn::FileUtils::documentsRoot(); }
    static QString pictures() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }

private slots:
    void initTestCase()
    {
        // Creates the standard documents and pictures folders, so the dialogs have existing
        // folders to start in.
        QDir().mkpath(documents());
        QDir().mkpath(pictures());
    }
    void init()
    {
        // The settings store is shared by the whole run, so each test starts from an empty one.
        static_cast<TestApplication*>(qApp)->clearSettings();
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void cancellingChangesNothing_data()
    {
        QTest::addColumn<int>("which");
        // Nine rows, numbered 0 to 8, one per dialog overload in the switch below.
        for (int which = 0; which < 9; ++which)
            QTest::newRow(qPrintable(QString::number(which))) << which;
    }
    void cancellingChangesNothing()
    {
        QFETCH(int, which);
        const QString general = folder(QStringLiteral("general"));
        const QString pics = folder(QStringLiteral("pics"));
        settings()->setLastFileDirectory(general);
        settings()->setLastFileDirectory(QStandardPaths::PicturesLocation, pics);
        // Three entries hold values that differ from any default, so a write to any of them on
        // cancel would show in the comparisons below.
        settings()->setLastFileDirectory(QStandardPaths::DocumentsLocation, pics);
        // Any key written on cancel would change this list.
        const QStringList before = settings()->settings()->allKeys();

        ScriptedDialogs dialogs;
        bool empty = false;
        // The cases that pass P use the overloads taking a standard location.
        const auto P = QStandardPaths::PicturesLocation;
        switch (which) {
        case 0: empty = vrn::FileUtils::getOpenFileName(nullptr, "Open", "*.ypx", nullptr).isEmpty(); break;
        case 1: empty = vrn::FileUtils::getOpenFileName(nullptr, "Open", QStringList{"*.ypx"}, nullptr).isEmpty(); break;
        case 2: empty = vrn::FileUtils::getOpenFileName(nullptr, P, "Open", "*.png", nullptr).isEmpty(); break;
        case 3: empty = vrn::FileUtils::getOpenFileName(nullptr, P, "Open", QStringList{"*.png"}, nullptr).isEmpty(); break;
        case 4: empty = vrn::FileUtils::getOpenFileNames(nullptr, "Open", "*.ypx", nullptr).isEmpty(); break;
        case 5: empty = vrn::FileUtils::getOpenFileNames(nullptr, P, "Open", "*.png", nullptr).isEmpty(); break;
        case 6: empty = vrn::FileUtils::getExistingDirectory(nullptr, P, "Folder").isEmpty(); break;
        case 7: empty = vrn::FileUtils::getExistingDirectory(nullptr, "Folder").isEmpty(); break;
        default: empty = vrn::FileUtils::getSaveFileName(nullptr, P, "Save", "*.png", "a.png", nullptr).isEmpty();
        }
        QVERIFY(empty);
        // Each call asks exactly once, even when the answer is a cancel.
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(settings()->settings()->allKeys(), before);
        QCOMPARE(settings()->lastFileDirectory(), general);
        QCOMPARE(settings()->lastFileDirectory(P), pics);
        QCOMPARE(settings()->lastFileDirectory(QStandardPaths::DocumentsLocation), pics);
    }

    void openStartsInTheLastFolderAndRemembersIt()
    {
        ScriptedDialogs dialogs;
        const QString first = folder(QStringLiteral("first"));
        dialogs.answer = QStringList{first + QStringLiteral("/a.ypx")};
        QCOMPARE(vrn::FileUtils::getOpenFileName(nullptr, QStringLiteral("Open Document..."),
                                                 QStringList{QStringLiteral("A (*.ypx)"), QStringLiteral("B (*.ypq)")},
                                                 nullptr),
                 first + QStringLiteral("/a.ypx"));
        QCOMPARE(dialogs.requests.at(0).kind, vrn::FileDialogRequest::OpenFile);
        // With nothing stored, the open dialog starts in the documents root.
        QCOMPARE(dialogs.requests.at(0).dir, documents());
        QCOMPARE(dialogs.requests.at(0).caption, QStringLiteral("Open Document..."));
        // The filter list is joined with ";;".
        QCOMPARE(dialogs.requests.at(0).filter, QStringLiteral("A (*.ypx);;B (*.ypq)"));

        dialogs.answer.clear();
        vrn::FileUtils::getOpenFileName(nullptr, QStringLiteral("Open"), QStringLiteral("*.ypx"), nullptr);
        // The chosen file's folder becomes the start folder of the next open without a location.
        QCOMPARE(dialogs.requests.at(1).dir, first);
    }

    void aLocationKeepsItsOwnFolder()
    {
        ScriptedDialogs dialogs;
        const QString general = folder(QStringLiteral("general"));
        settings()->setLastFileDirectory(general);
        const QString shots = folder(QStringLiteral("shots"));
        dialogs.answer = QStringList{shots + QStringLiteral("/p.png")};
        QString selected = QStringLiteral("PNG (*.png)");
        // With a location, the start comes from that location's own entry; here it is unset, so
        // the standard pictures folder is used rather than the general entry.
        vrn::FileUtils::getOpenFileName(nullptr, QStandardPaths::PicturesLocation, QStringLiteral("Open"),
                                        QStringLiteral("PNG (*.png)"), &selected);
        QCOMPARE(dialogs.requests.at(0).dir, pictures());
        // The selected filter pointer is handed to the dialog unchanged.
        QCOMPARE(dialogs.requests.at(0).selectedFilter, &selected);

        dialogs.answer.clear();
        vrn::FileUtils::getOpenFileName(nullptr, QStandardPaths::PicturesLocation, QStringLiteral("Open"),
                                        QStringLiteral("PNG (*.png)"), nullptr);
        // Now the pictures entry holds shots, while the general entry still holds general.
        QCOMPARE(dialogs.requests.at(1).dir, shots);
        vrn::FileUtils::getOpenFileName(nullptr, QStringLiteral("Open"), QStringLiteral("*.ypx"), nullptr);
        QCOMPARE(dialogs.requests.at(2).dir, general);
    }

    void severalFilesRememberTheFirstFolder()
    {
        ScriptedDialogs dialogs;
        const QString one = folder(QStringLiteral("one"));
        const QString two = folder(QStringLiteral("two"));
        dialogs.answer = QStringList{one + QStringLiteral("/a.ypx"), two + QStringLiteral("/b.ypx")};
        QCOMPARE(vrn::FileUtils::getOpenFileNames(nullptr, QStringLiteral("Open"), QStringLiteral("*.ypx"), nullptr),
                 dialogs.answer);
        QCOMPARE(dialogs.requests.at(0).kind, vrn::FileDialogRequest::OpenFiles);
        QCOMPARE(settings()->lastFileDirectory(), one);

        vrn::FileUtils::getOpenFileNames(nullptr, QStandardPaths::PicturesLocation, QStringLiteral("Open"),
                                         QStringLiteral("*.png"), nullptr);
        // The answer list is still set, so this call also succeeds and stores the first file's
        // folder under pictures.
        QCOMPARE(settings()->lastFileDirectory(QStandardPaths::PicturesLocation), one);
    }

    void aChosenFolderRemembersItsParent()
    {
        ScriptedDialogs dialogs;
        const QString year = folder(QStringLiteral("photos/2012"));
        dialogs.answer = QStringList{year};
        QCOMPARE(vrn::FileUtils::getExistingDirectory(nullptr, QStandardPaths::PicturesLocation,
                                                      QStringLiteral("Choose")),
                 year);
        QCOMPARE(dialogs.requests.at(0).kind, vrn::FileDialogRequest::ExistingDirectory);
        QCOMPARE(dialogs.requests.at(0).dir, pictures());
        dialogs.answer.clear();
        vrn::FileUtils::getExistingDirectory(nullptr, QStandardPaths::PicturesLocation, QStringLiteral("Choose"));
        // A chosen folder stores its parent, so choosing photos/2012 makes the next dialog start
        // in photos.
        QCOMPARE(dialogs.requests.at(1).dir, m_dir->filePath(QStringLiteral("photos")));

        // Without a location the documents entry is used.
        dialogs.answer = QStringList{year};
        vrn::FileUtils::getExistingDirectory(nullptr, QStringLiteral("Choose"));
        // Without a location, the documents entry is read and written, not the general one.
        QCOMPARE(dialogs.requests.at(2).dir, documents());
        QCOMPARE(settings()->lastFileDirectory(QStandardPaths::DocumentsLocation),
                 m_dir->filePath(QStringLiteral("photos")));
    }

    void saveDialogStartPath_data()
    {
        QTest::addColumn<QString>("storedGeneral"); // "folder", "gone", "file" or "none"
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("expectedStart"); // with "{dir}", "{documents}", "{pictures}"
        // A bare or relative suggestion is joined to an existing general folder, for example out
        // plus picture.png gives {dir}/out/picture.png; an absolute suggestion is used as it is.
        QTest::newRow("bare name in the last folder") << "folder" << "picture.png" << "{dir}/out/picture.png";
        QTest::newRow("last folder gone") << "gone" << "picture.png" << "{documents}/picture.png";
        QTest::newRow("entry names a file") << "file" << "picture.png" << "{pictures}/picture.png";
        QTest::newRow("fresh store") << "none" << "picture.png" << "{documents}/picture.png";
        QTest::newRow("relative with folder") << "folder" << "sub/picture.png" << "{dir}/out/sub/picture.png";
        QTest::newRow("absolute suggestion") << "folder" << "{dir}/elsewhere/x.png" << "{dir}/elsewhere/x.png";
    }
    void saveDialogStartPath()
    {
        QFETCH(QString, storedGeneral);
        QFETCH(QString, suggestion);
        QFETCH(QString, expectedStart);
        const auto expand = [this](QString text) {
            // The placeholders are expanded at run time, since the temporary and standard folders
            // are known only then.
            return text.replace(QStringLiteral("{dir}"), m_dir->path())
                .replace(QStringLiteral("{documents}"), documents())
                .replace(QStringLiteral("{pictures}"), pictures());
        };
        if (storedGeneral == QLatin1String("folder")) {
            // Each branch stores one kind of general entry; "none" leaves the store as init
            // cleared it.
            settings()->setLastFileDirectory(folder(QStringLiteral("out")));
        } else if (storedGeneral == QLatin1String("gone")) {
            settings()->setLastFileDirectory(m_dir->filePath(QStringLiteral("gone")));
        } else if (storedGeneral == QLatin1String("file")) {
            const QString file = m_dir->filePath(QStringLiteral("plain.txt"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            settings()->setLastFileDirectory(file);
        }
        const QString pics = folder(QStringLiteral("pics"));
        settings()->setLastFileDirectory(QStandardPaths::PicturesLocation, pics);

        ScriptedDialogs dialogs;
        const QString saved = folder(QStringLiteral("saved")) + QStringLiteral("/result.png");
        dialogs.answer = QStringList{saved};
        QCOMPARE(vrn::FileUtils::getSaveFileName(nullptr, QStandardPaths::PicturesLocation, QStringLiteral("Save"),
                                                 QStringLiteral("PNG (*.png)"), expand(suggestion), nullptr),
                 saved);
        QCOMPARE(dialogs.requests.at(0).kind, vrn::FileDialogRequest::SaveFile);
        QCOMPARE(dialogs.requests.at(0).dir, expand(expectedStart));
        QCOMPARE(settings()->lastFileDirectory(), m_dir->filePath(QStringLiteral("saved")));
        // Saving stores the saved file's folder in the general entry and leaves the pictures entry
        // as it was.
        QCOMPARE(settings()->lastFileDirectory(QStandardPaths::PicturesLocation), pics);
    }

    void saveDialogWithoutLocationFallsBackToDocuments()
    {
        const QString file = m_dir->filePath(QStringLiteral("plain.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        settings()->setLastFileDirectory(file);
        ScriptedDialogs dialogs;
        vrn::FileUtils::getSaveFileName(nullptr, QStringLiteral("Save"), QString(), QStringLiteral("a.ypx"), nullptr);
        // Without a location, a general entry that names a file gives the documents root joined
        // with the suggested name.
        QCOMPARE(dialogs.requests.at(0).dir, documents() + QStringLiteral("/a.ypx"));
    }

    void saveQuestion_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("save") << int(QMessageBox::Save);
        QTest::newRow("discard") << int(QMessageBox::Discard);
        QTest::newRow("cancel") << int(QMessageBox::Cancel);
    }
    void saveQuestion()
    {
        QFETCH(int, button);
        ModalDialogAnswerer answerer;
        answerer.clickButton(QMessageBox::StandardButton(button));
        // The file name of the path, spiral.ypx, appears quoted in the question text.
        const int result = vrn::FileUtils::displaySaveFileMessage(nullptr, QStringLiteral("/docs/spiral.ypx"), QPixmap());
        // On failure, the message says why the box went unanswered.
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        // The value of the clicked standard button is the result returned.
        QCOMPARE(result, button);
        const ModalDialogAnswerer::Seen& seen = answerer.seen().at(0);
        QCOMPARE(seen.text, QStringLiteral("Do you want to save the changes made to the document \"spiral.ypx\"?"));
        QCOMPARE(seen.informativeText, QStringLiteral("Your changes will be lost if you don't save them."));
        QCOMPARE(seen.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Save is the default button, so pressing Enter would save.
        QCOMPARE(seen.defaultButton, QMessageBox::Save);
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.windowTitle, QString());
    }

    void saveQuestionEscapeCancelsAndShowsAGivenIcon()
    {
        ModalDialogAnswerer answerer;
        // The key click closes the box, as a callback must, and Escape makes the result Cancel.
        answerer.answerWith([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QPixmap icon(16, 16);
        icon.fill(Qt::red);
        // An empty path leaves empty quotes in the question text.
        QCOMPARE(vrn::FileUtils::displaySaveFileMessage(nullptr, QString(), icon), int(QMessageBox::Cancel));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        QCOMPARE(answerer.seen().at(0).text,
                 QStringLiteral("Do you want to save the changes made to the document \"\"?"));
        // A given pixmap becomes the box's icon with its 16 by 16 size kept.
        QCOMPARE(answerer.seen().at(0).iconPixmap.size(), QSize(16, 16));
    }
};

SPIRELLE_TEST_MAIN(TestFileUtilsDialogs)
#include "tst_fileutilsdialogs.moc"
