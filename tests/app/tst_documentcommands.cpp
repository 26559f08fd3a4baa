/*
 * Drives a main window's document commands through its named actions, answering file dialogs with
 * ScriptedFileDialog and message boxes with ModalDialogAnswerer. Each test then checks the model,
 * the window's file path, its modified mark, the recent list and the bytes on disk. init gives
 * every test an unmodified untitled document in the current format and an empty recent list.
 * Documents to open are written by a separate FractalModel in the chosen format, and fileVersion
 * reads back the version named in a file's header. All files live in one temporary folder that
 * lasts for the whole run.
 */
#include "mainwindow.h"
#include "scriptedfiledialog.h"
#include "shelltestmain.h"

#include "applicationdata.h"
#include "fractalmodel.h"

#include "settings.h"

#include "modaldialoganswerer.h"

#include <QAction>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// These strings must match the dialogs' filters exactly: the save dialog lists current then
// obsolete, and the open dialog offers only this combined one.
const QString openFilter = QStringLiteral("velmora Fractal (*.ypx *.ypq)");
const QString currentFilter = QStringLiteral("velmora Fractal 2 (*.ypx)");
const QString obsoleteFilter = QStringLiteral("velmora Fractal 1 (*.ypq)");

Application* app()
{
    return Application::instance();
}

QStringList recentFiles()
{
    return vrn::Settings::instance()->recentFiles();
}

// Differs from the default Mandelbrot in kind, exponent and formula. Comparing a model's type with
// it tells whether the changed document was loaded.
FractalType juliaType()
{
    FractalType type;
    type.kind = FractalType::Julia;
    type.juliaConstant = QPointF(-0.8, 0.156);
    type.exponentMode = FractalType::IntegerExponent;
    type.integerExponent = 3;
    type.formula = FractalMath::Conjugate;
    return type;
}

// Changes every part of the document that its file keeps.
void changeDocument(FractalModel* model)
{
    model->setFractal(juliaType(), Position{QPointF(0.125, -0.25), 1.5, 30.0});
    ColorSettings colors = model->colorSettings();
    colors.mirrored = true;
    colors.scale = 0.2;
    colors.offset = 0.3;
    model->setColorSettings(colors);
    Gradient gradient = defaultGradient();
    gradient.red = QPolygonF() << QPointF(0, 0.2) << QPointF(1, 0.9);
    model->setGradient(gradient);
    model->setFractalSize(QSize(640, 400));
}

// The version a document file names, or -1 when it names none.
int fileVersion(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // QDataStream reads big-endian qint32 values by default, so the header is taken as a magic
    // value followed by a version.
    QDataStream in(&file);
    qint32 magic = 0;
    qint32 version = -1;
    in >> magic >> version;
    // Any other leading value gives -1, as does a file that cannot be opened.
    return magic == 0x66726163 ? version : -1;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable path gives empty bytes, so before-and-after comparisons still run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only when every byte was written; a missing folder or a directory in the way makes
    // open fail.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// New, open, save, save as, revert and opening requests of a main window,
// with the file dialogs and message boxes answered by the test.
class TestDocumentCommands : public QObject
{
    Q_OBJECT
private:
    MainWindow* window() const { return qobject_cast<MainWindow*>(app()->mainWindow()); }
    FractalModel* model() const { return window()->model(); }
    // Every file the tests use sits in the temporary folder, which QTemporaryDir removes when the
    // test object goes.
    QString path(const QString& name) const { return m_folder.filePath(name); }
    bool trigger(const char* name);
    // A saved document of the given version at path, the window's document.
    bool openSavedDocument(const QString& path, int format);
    bool isDefaultDocument() const;

    QTemporaryDir m_folder;

private slots:
    void initTestCase();
    void init();
    void saveAndOpenRoundTrip_data();
    void saveAndOpenRoundTrip();
    void obsoleteFormatQuestion_data();
    void obsoleteFormatQuestion();
    void saveOfNewDocumentAsksForName();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void failedSaveKeepsTheMark_data();
    void failedSaveKeepsTheMark();
    void openRequestGoesToTheActiveWindow();
    void newDocumentAfterTheQuestion_data();
    void newDocumentAfterTheQuestion();
    void revertToSaved_data();
    void revertToSaved();
};

// Looks the action up by object name. A missing or disabled action reports false, so the caller's
// QVERIFY fails instead of the command quietly not running.
bool TestDocumentCommands::trigger(const char* name)
{
    QAction* action = window()->findChild<QAction*>(QLatin1String(name));
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool TestDocumentCommands::openSavedDocument(const QString& path, int format)
{
    {
        // A separate model writes the file, so the window's model and its format version stay
        // untouched until the load.
        FractalModel source;
        changeDocument(&source);
        QFile file(path);
        if (!source.save(&file, format))
            return false;
    }
    if (!window()->loadDocument(path))
        return false;
    // Besides a successful load, the result demands a clear mark and the Julia type, so every
    // caller starts from a known loaded state.
    return !window()->isWindowModified() && model()->fractalType() == juliaType();
}

bool TestDocumentCommands::isDefaultDocument() const
{
    // A default FractalType, with kind Mandelbrot and exponent 2, is taken as a new document's
    // type. The size must equal the application's default size, not a fixed number.
    FractalType mandelbrot;
    mandelbrot.kind = FractalType::Mandelbrot;
    mandelbrot.integerExponent = 2;
    return model()->fractalType() == mandelbrot && model()->isDefaultPosition() && model()->isDefaultColors()
        && model()->fractalSize() == app()->applicationData()->defaultSize();
}

void TestDocumentCommands::initTestCase()
{
    // Both the temporary folder and the main window shown by the test main must exist, or no later
    // test can run.
    QVERIFY(m_folder.isValid());
    QVERIFY(window());
}

void TestDocumentCommands::init()
{
    // Clearing the mark first lets newDocument go ahead without the unsaved-changes question, for
    // which no answerer is set up here.
    window()->setWindowModified(false);
    window()->newDocument();
    // A new document keeps the format version of the one before it; each
    // test starts from the current format, as a new window does.
    QBuffer scratch;
    // Saving into a throwaway buffer with format 2 sets the model's version to the current one
    // without touching any file.
    QVERIFY(model()->save(&scratch, 2));
    // The recent list starts empty, so each test's comparisons see only its own entries.
    vrn::Settings::instance()->setRecentFiles({});
}

void TestDocumentCommands::saveAndOpenRoundTrip_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version");
    QTest::addColumn<QSize>("reopenedSize");

    // Format 2 writes version 200 and keeps the 640 x 400 size that changeDocument set.
    QTest::newRow("current format") << currentFilter << "spiral.ypx" << 200 << QSize(640, 400);
    // The obsolete format has no image size; its documents open at 800 x 600.
    QTest::newRow("obsolete format") << obsoleteFilter << "spiral.ypq" << 100 << QSize(800, 600);
}

void TestDocumentCommands::saveAndOpenRoundTrip()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(int, version);
    QFETCH(QSize, reopenedSize);
    const QString file = path(name);

    changeDocument(model());
    // changeDocument must set the mark; only then does the clear mark after saving show that the
    // save cleared it.
    QVERIFY(window()->isWindowModified());
    const FractalType type = model()->fractalType();
    const Position position = model()->position();
    const Gradient gradient = model()->gradient();
    const ColorSettings colors = model()->colorSettings();

    ScriptedFileDialog files;
    // The scripted answer also picks the filter, and that filter decides which format is written.
    files.choose(file, filter);
    ModalDialogAnswerer answerer;
    // Saving in the obsolete format asks first; Yes lets the save go on.
    if (version == 100)
        answerer.clickButton(QMessageBox::Yes);
    QVERIFY(trigger("actionSaveAs"));
    QVERIFY2(answerer.failure().isEmpty(), qPrintable(answerer.failure()));
    QVERIFY(answerer.allAnswered());
    if (version == 100)
        QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("Obsolete file format"));
    // The recorder splits the dialog's filter string at its ;; separators. The save dialog must
    // list the current format before the obsolete one.
    QCOMPARE(files.requests().at(0).filters, (QStringList{currentFilter, obsoleteFilter}));
    QCOMPARE(fileVersion(file), version);
    QCOMPARE(model()->version(), version);
    QCOMPARE(window()->windowFilePath(), file);
    QVERIFY(!window()->isWindowModified());
    QCOMPARE(recentFiles().value(0), file);

    // The document is renewed and the recent list cleared, so the open below must read every value
    // back from the file.
    window()->newDocument();
    QVERIFY(model()->fractalType() != type);
    vrn::Settings::instance()->setRecentFiles({});

    // No filter is scripted here, so the open dialog's preselected filter is left as it was.
    files.choose(file);
    QVERIFY(trigger("actionOpen"));
    // One request is recorded per dialog shown: the save as dialog, then this open dialog.
    QCOMPARE(files.requests().size(), 2);
    QCOMPARE(files.requests().at(1).caption, QStringLiteral("Open Document..."));
    QCOMPARE(files.requests().at(1).filters, QStringList{openFilter});
    QVERIFY(model()->fractalType() == type);
    QVERIFY(model()->position() == position);
    QVERIFY(model()->gradient() == gradient);
    QVERIFY(model()->colorSettings() == colors);
    QCOMPARE(model()->fractalSize(), reopenedSize);
    QCOMPARE(model()->version(), version);
    QCOMPARE(window()->windowFilePath(), file);
    QVERIFY(!window()->isWindowModified());
    // Opening puts the file into the recent list cleared above, leaving exactly this one entry.
    QCOMPARE(recentFiles(), QStringList{file});
}

void TestDocumentCommands::obsoleteFormatQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes writes the obsolete format again") << int(QMessageBox::Yes);
    QTest::newRow("no offers save as instead") << int(QMessageBox::No);
}

void TestDocumentCommands::obsoleteFormatQuestion()
{
    QFETCH(int, answer);
    const QString file = path(QStringLiteral("old.ypq"));
    // A file written with format 1 loads as model version 100.
    QVERIFY(openSavedDocument(file, 1));
    QCOMPARE(model()->version(), 100);
    // The bytes are kept to tell whether the save rewrote the file.
    const QByteArray before = fileBytes(file);
    model()->setPosition(Position{QPointF(0.5, 0.5), 2.0, 0.0});
    QVERIFY(window()->isWindowModified());

    ScriptedFileDialog files;
    // The cancel answers the save as dialog that No leads to; after Yes no dialog appears and the
    // cancel is never used.
    files.cancel();
    ModalDialogAnswerer answerer;
    answerer.clickButton(QMessageBox::StandardButton(answer));
    QVERIFY(trigger("actionSave"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.seen().at(0).text,
             QStringLiteral("This is an obsolete velmora Fractal file format. Some fractal data cannot be saved "
                            "with this file format. Save anyway?"));
    QCOMPARE(answerer.seen().at(0).buttons, QMessageBox::Yes | QMessageBox::No);

    // Yes rewrites the same obsolete-format file in place with the new content and clears the
    // mark.
    if (answer == QMessageBox::Yes) {
        QVERIFY(files.requests().isEmpty());
        QCOMPARE(fileVersion(file), 100);
        QVERIFY(fileBytes(file) != before);
        QVERIFY(!window()->isWindowModified());
    } else {
        // No opens save as, proposing the same base name with .ypx and preselecting the obsolete
        // filter. Cancelling that dialog leaves the file, the mark and the path unchanged.
        QCOMPARE(files.requests().size(), 1);
        QCOMPARE(files.requests().at(0).preselectedFilter, obsoleteFilter);
        QCOMPARE(files.requests().at(0).dir, path(QStringLiteral("old.ypx")));
        QCOMPARE(fileBytes(file), before);
        QVERIFY(window()->isWindowModified());
        QCOMPARE(window()->windowFilePath(), file);
    }
}

// The proposal is untitled.ypx in the working folder; once saved in the
// current format, Save asks nothing more.
void TestDocumentCommands::saveOfNewDocumentAsksForName()
{
    // A change marks the fresh untitled document as modified.
    model()->setPosition(Position{QPointF(0.3, 0.1), 1.0, 0.0});
    ScriptedFileDialog files;
    // The first Save of an untitled document opens save as. Cancelling it leaves the document
    // untitled and modified.
    files.cancel();
    QVERIFY(trigger("actionSave"));
    QCOMPARE(files.requests().size(), 1);
    QCOMPARE(files.requests().at(0).caption, QStringLiteral("Save as..."));
    QCOMPARE(files.requests().at(0).dir, QDir::current().absoluteFilePath(QStringLiteral("untitled.ypx")));
    QCOMPARE(files.requests().at(0).preselectedFilter, currentFilter);
    QVERIFY(window()->isWindowModified());
    // An untitled window uses the bare name untitled as its file path.
    QCOMPARE(window()->windowFilePath(), QStringLiteral("untitled"));

    const QString file = path(QStringLiteral("named.ypx"));
    files.choose(file, currentFilter);
    QVERIFY(trigger("actionSave"));
    QCOMPARE(fileVersion(file), 200);
    QVERIFY(!window()->isWindowModified());

    // After another change, Save must write without any dialog: the request count stays at 2 and
    // no message box is seen.
    model()->setPosition(Position{QPointF(0.4, 0.1), 1.0, 0.0});
    ModalDialogAnswerer answerer;
    QVERIFY(trigger("actionSave"));
    QCOMPARE(files.requests().size(), 2);
    QVERIFY(answerer.seen().isEmpty());
    QVERIFY(!window()->isWindowModified());
}

void TestDocumentCommands::failedOpenChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("byRequest");

    // A valid current-format file, which the truncated and trailing-bytes cases are cut from or
    // added to.
    QByteArray valid;
    {
        FractalModel source;
        changeDocument(&source);
        QBuffer buffer(&valid);
        QVERIFY(source.save(&buffer, 2));
    }
    struct Case
    {
        const char* name;
        QByteArray contents;
    };
    // missing and folder carry no contents: for them the test creates nothing, or a directory at
    // the path.
    const QList<Case> cases{
        {"missing", QByteArray()},
        {"folder", QByteArray()},
        {"empty", QByteArray("")},
        {"wrong magic", QByteArray("not a fractal document at all")},
        {"truncated", valid.left(valid.size() / 2)},
        {"trailing bytes", valid + QByteArray("\0\0\0\1", 4)},
    };
    // Each bad file is tried twice, once through the Open action and once through the
    // application's file open request.
    for (const Case& c : cases) {
        QTest::addRow("%s, open command", c.name) << QString::fromLatin1(c.name) << c.contents << false;
        QTest::addRow("%s, open request", c.name) << QString::fromLatin1(c.name) << c.contents << true;
    }
}

// The document, its path, its modified mark and the recent list stay as
// they were, and the user is told.
void TestDocumentCommands::failedOpenChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(bool, byRequest);

    const QString saved = path(QStringLiteral("kept.ypx"));
    // The test starts from a saved document and then changes it, so the failed open must first ask
    // about the unsaved changes.
    QVERIFY(openSavedDocument(saved, 2));
    model()->setPosition(Position{QPointF(0.01, 0.02), 0.5, 10.0});
    const Position position = model()->position();
    vrn::Settings::instance()->setRecentFiles({saved});

    // Whatever a previous row left at this path, file or folder, is removed, so each row sets up
    // its own bad path.
    const QString bad = path(name + QStringLiteral(".ypx"));
    QFile::remove(bad);
    QDir(bad).removeRecursively();
    if (name == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(bad));
    else if (name != QLatin1String("missing"))
        QVERIFY(writeFile(bad, contents));

    ScriptedFileDialog files;
    files.choose(bad);
    ModalDialogAnswerer answerer;
    // Discard answers the unsaved-changes question and Ok the failure message, so the failure is
    // the second box seen.
    answerer.clickButton(QMessageBox::Discard);
    answerer.clickButton(QMessageBox::Ok);
    if (byRequest)
        emit app()->fileOpenRequest(bad);
    else
        QVERIFY(trigger("actionOpen"));
    QVERIFY2(answerer.failure().isEmpty(), qPrintable(answerer.failure()));
    QVERIFY(answerer.allAnswered());
    const ModalDialogAnswerer::Seen& message = answerer.seen().at(1);
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.windowTitle, QStringLiteral("Open failed"));
    // The message must name the path in the platform's native separators.
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(bad)), qPrintable(message.text));

    QCOMPARE(window()->windowFilePath(), saved);
    QVERIFY(window()->isWindowModified());
    QVERIFY(model()->position() == position);
    QVERIFY(model()->fractalType() == juliaType());
    QCOMPARE(recentFiles(), QStringList{saved});
}

void TestDocumentCommands::failedSaveKeepsTheMark_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "no/such/folder/doc.ypx";
    QTest::newRow("a folder's name") << "folder-target";
}

void TestDocumentCommands::failedSaveKeepsTheMark()
{
    QFETCH(QString, target);
    const QString file = path(target);
    // A target without a slash is made a directory, so the save fails on a name that exists but is
    // no file. A target with slashes fails because its folders are missing.
    if (!target.contains(QLatin1Char('/')))
        QVERIFY(QDir().mkpath(file));
    changeDocument(model());
    const QString before = window()->windowFilePath();

    ScriptedFileDialog files;
    files.choose(file, currentFilter);
    ModalDialogAnswerer answerer;
    // Ok dismisses the error box the failed save shows.
    answerer.clickButton(QMessageBox::Ok);
    QVERIFY(trigger("actionSaveAs"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.seen().at(0).icon, QMessageBox::Critical);
    QVERIFY(answerer.seen().at(0).text.contains(QDir::toNativeSeparators(file)));
    QVERIFY(window()->isWindowModified());
    QCOMPARE(window()->windowFilePath(), before);
    // A failed save adds nothing to the recent list that init cleared.
    QVERIFY(recentFiles().isEmpty());
    // Either way, no regular file appears at the target.
    QVERIFY(!QFileInfo(file).isFile());
}

// The framework asks every window; only the active one reads, and the
// recent list stays as it was until the window closes.
void TestDocumentCommands::openRequestGoesToTheActiveWindow()
{
    const QString file = path(QStringLiteral("requested.ypx"));
    {
        FractalModel source;
        changeDocument(&source);
        QFile out(file);
        QVERIFY(source.save(&out, 2));
    }
    bool alreadyOpen = true;
    QPointer<MainWindow> second = qobject_cast<MainWindow*>(
        app()->newMainWindowWithFilePath(path(QStringLiteral("elsewhere.ypx")), false, &alreadyOpen));
    QVERIFY(second);
    // The new window must be the active one, or the request would go to the first window.
    QCOMPARE(app()->activeMainWindow(), static_cast<QWidget*>(second.data()));
    vrn::Settings::instance()->setRecentFiles({});

    // The request is emitted on the application, and only the active window may answer it.
    emit app()->fileOpenRequest(file);
    QCOMPARE(second->windowFilePath(), file);
    QVERIFY(!second->isWindowModified());
    QVERIFY(second->model()->fractalType() == juliaType());
    // The first window keeps its untitled default document.
    QCOMPARE(window()->windowFilePath(), QStringLiteral("untitled"));
    QVERIFY(isDefaultDocument());
    QVERIFY(recentFiles().isEmpty());

    // Closing goes through the window's host. QTRY_VERIFY spins the event loop until the QPointer
    // is null, and only then must the file head the recent list.
    second->host()->close();
    QTRY_VERIFY(!second);
    QCOMPARE(recentFiles().value(0), file);
}

void TestDocumentCommands::newDocumentAfterTheQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("renewed");
    QTest::addColumn<bool>("fileHoldsTheDocument");

    // Without a change no box appears and the answer column is unused; the file already holds the
    // document.
    QTest::newRow("unmodified: no question") << false << 0 << true << true;
    QTest::newRow("cancel keeps the document") << true << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("discard drops the changes") << true << int(QMessageBox::Discard) << true << false;
    // Save writes the changed position to the file before the document is renewed.
    QTest::newRow("save writes, then renews") << true << int(QMessageBox::Save) << true << true;
}

void TestDocumentCommands::newDocumentAfterTheQuestion()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, renewed);
    QFETCH(bool, fileHoldsTheDocument);

    const QString file = path(QStringLiteral("before-new.ypx"));
    QVERIFY(openSavedDocument(file, 2));
    // The change sets the mark and makes the document differ from its file.
    if (modified)
        model()->setPosition(Position{QPointF(0.7, 0.7), 3.0, 45.0});
    // For an unmodified row this is the file's own position, so the reread below matches it.
    const Position position = model()->position();

    ModalDialogAnswerer answerer;
    if (modified)
        answerer.clickButton(QMessageBox::StandardButton(answer));
    QVERIFY(trigger("actionNew"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.seen().size(), modified ? 1 : 0);
    if (modified)
        QVERIFY(answerer.seen().at(0).text.contains(QLatin1String("before-new.ypx")));

    if (renewed) {
        QVERIFY(isDefaultDocument());
        QCOMPARE(window()->windowFilePath(), QStringLiteral("untitled"));
        QVERIFY(!window()->isWindowModified());
    } else {
        QVERIFY(model()->position() == position);
        QCOMPARE(window()->windowFilePath(), file);
        QVERIFY(window()->isWindowModified());
    }
    // Rereading the file in a separate model shows whether it holds the changed position, which
    // only Save writes.
    FractalModel reread;
    QFile in(file);
    QVERIFY(reread.read(&in));
    QCOMPARE(reread.position() == position, fileHoldsTheDocument);
}

void TestDocumentCommands::revertToSaved_data()
{
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("yes reloads the file") << true << true << int(QMessageBox::Yes) << "file";
    QTest::newRow("no keeps the changes") << true << true << int(QMessageBox::No) << "kept";
    QTest::newRow("unmodified reloads without asking") << true << false << 0 << "file";
    // A never-saved untitled document reverts to a new default document.
    QTest::newRow("never saved: yes starts anew") << false << true << int(QMessageBox::Yes) << "defaults";
}

void TestDocumentCommands::revertToSaved()
{
    QFETCH(bool, savedBefore);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, outcome);

    const QString file = path(QStringLiteral("revert.ypx"));
    // Without a saved file the test works on init's untitled document.
    if (savedBefore)
        QVERIFY(openSavedDocument(file, 2));
    // The position before any change, which a reload must bring back.
    const Position savedPosition = model()->position();
    if (modified)
        model()->setPosition(Position{QPointF(-0.3, 0.3), 2.5, 90.0});
    const Position changedPosition = model()->position();
    // The list is cleared so that a reload shows up as its only entry.
    vrn::Settings::instance()->setRecentFiles({});

    ModalDialogAnswerer answerer;
    if (modified)
        answerer.clickButton(QMessageBox::StandardButton(answer));
    QVERIFY(trigger("actionRevert_to_Saved"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.seen().size(), modified ? 1 : 0);
    if (modified) {
        const ModalDialogAnswerer::Seen& question = answerer.seen().at(0);
        QCOMPARE(question.windowTitle, QStringLiteral("Revert to Saved"));
        // The question names only the file name of the window's path, which is untitled for a
        // document never saved.
        QCOMPARE(question.text, QStringLiteral("Do you want to revert the document \"%1\" to the last saved version?")
                                    .arg(QFileInfo(window()->windowFilePath()).fileName()));
        QCOMPARE(question.informativeText, QStringLiteral("Any changes made after the last save will be lost."));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(!question.iconPixmap.isNull());
    }

    // The saved position is back, the mark is clear, and the reloaded file is the only recent
    // entry.
    if (outcome == QLatin1String("file")) {
        QVERIFY(model()->position() == savedPosition);
        QCOMPARE(window()->windowFilePath(), file);
        QVERIFY(!window()->isWindowModified());
        QCOMPARE(recentFiles(), QStringList{file});
    } else if (outcome == QLatin1String("kept")) {
        QVERIFY(model()->position() == changedPosition);
        QVERIFY(window()->isWindowModified());
    } else {
        // A document never saved has no file to reload, so Yes leaves a new default document.
        QVERIFY(isDefaultDocument());
        QCOMPARE(window()->windowFilePath(), QStringLiteral("untitled"));
        QVERIFY(!window()->isWindowModified());
    }
}

// Expands to main, which seeds the settings, starts the application with its services and runs
// this test object.
SPIRELLE_SHELL_TEST_MAIN(TestDocumentCommands)

#include "tst_documentcommands.moc"
