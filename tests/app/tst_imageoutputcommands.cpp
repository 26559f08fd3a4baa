/*
 * Drives the application's own main window through its image output commands. Actions are
 * triggered by object name, the file dialog is answered by a ScriptedFileDialog that records each
 * request, and modal dialogs are answered by a ModalDialogAnswerer. Printing is redirected through
 * a print dialog hook. Written files are checked byte for byte against pictures encoded here with
 * the same writer settings, and export pictures are rebuilt off-screen from the export dialog's
 * own settings. initTestCase sets up a small Julia document once, init clears the stored save
 * format and folder before each test, and cleanup removes any print hook.
 */
#include "screenshots.h"
#include "imageexportdialog.h"
#include "mainwindow.h"
#include "printdialoghook.h"
#include "scriptedfiledialog.h"
#include "shelltestmain.h"

#include "applicationdata.h"
#include "fractalmodel.h"
#include "imagecreator.h"
#include "taskmanager.h"

#include "gatetask.h"
#include "modaldialoganswerer.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

Application* app()
{
    // Shorthand for the running application object.
    return Application::instance();
}

// The filters the save dialog offers, in the order it offers them.
const QMap<QByteArray, QString>& filterOf()
{
    // Being a QMap, lookups go by format key and keys() come back in alphabetical order; the
    // offered order is spelled out in the test that checks it.
    static const QMap<QByteArray, QString> filters{
        {"png", QStringLiteral("PNG Image (*.png)")},
        {"jpeg", QStringLiteral("JPEG Image (*.jpeg *.jpg)")},
        {"tiff", QStringLiteral("TIFF Image (*.tiff *.tif)")},
        {"bmp", QStringLiteral("Windows Bitmap Image (*.bmp)")},
        {"ppm", QStringLiteral("PPM - Portable Pixelmap (*.ppm)")},
    };
    return filters;
}

// The picture as the program must write it in the format.
QByteArray encoded(const QImage& image, const QByteArray& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The writer options are the ones the program must use: TIFF compression 1 and JPEG quality
    // 100. Other formats use the defaults.
    QImageWriter writer(&buffer, format);
    if (format == "tiff")
        writer.setCompression(1);
    if (format == "jpeg")
        writer.setQuality(100);
    // Empty when the writer fails.
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // Empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray contentFormat(const QString& path)
{
    QImageReader reader(path);
    // Judging by content shows the format the bytes really have, whatever the file's suffix says,
    // as with picture.v2 written as BMP.
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// What the export dialog was left with when the test accepted it.
struct ExportChoice
{
    // Read from the export dialog after it is accepted, so the reference picture uses exactly the
    // dialog's settings.
    QSize size;
    CalculationSettings calculation;
    RenderSettings rendering;
};

} // namespace

// Export, save as image, copy, page set-up and print of a main window, with
// the dialogs, the file dialog and the printer answered by the test.
class TestImageOutputCommands : public QObject
{
    Q_OBJECT
private:
    MainWindow* window() const { return qobject_cast<MainWindow*>(app()->mainWindow()); }
    FractalModel* model() const { return window()->model(); }
    ApplicationData* store() const { return app()->applicationData(); }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // Returns false when no action has that name or the action is disabled, so
    // QVERIFY(trigger(...)) fails instead of crashing.
    bool trigger(const char* name);
    // Sets the export dialog to the size and anti-aliasing and accepts it.
    void answerExportDialog(ModalDialogAnswerer& answerer, const QSize& size, const QString& antialiasing);
    // The document rendered off-screen as the export must render it.
    QImage reference(const ExportChoice& choice);

    // A fresh temporary folder for every file the tests write.
    QTemporaryDir m_folder;
    // Written by the export dialog answer and read when building the reference picture.
    ExportChoice m_choice;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstSaveProposesPngInTheHomeFolder();
    void exportWritesTheGeneratedImage_data();
    void exportWritesTheGeneratedImage();
    void nameAndFilterDecideTheFormat_data();
    void nameAndFilterDecideTheFormat();
    void saveAsImageWritesTheView();
    void failedWriteIsReported();
    void cancelledExportSavesNothing();
    void cancelledFileDialogSavesNothing();
    void progressDuringALargeExport();
    void copyPutsTheViewOnTheClipboard();
    void pageSetupWorksOnTheWindowsPrinter();
    void printToPdf_data();
    void printToPdf();
    void printPreviewPaintsThePage();
};

bool TestImageOutputCommands::trigger(const char* name)
{
    QAction* action = window()->findChild<QAction*>(QLatin1String(name));
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void TestImageOutputCommands::answerExportDialog(ModalDialogAnswerer& answerer, const QSize& size,
                                                 const QString& antialiasing)
{
    answerer.answerWith([this, size, antialiasing](QWidget* widget) {
        // Any other modal widget that reaches this answer is closed, so the run does not block on
        // it.
        auto* dialog = qobject_cast<ImageExportDialog*>(widget);
        if (!dialog) {
            widget->close();
            return;
        }
        dialog->findChild<QSpinBox*>(QStringLiteral("spinWidth"))->setValue(size.width());
        dialog->findChild<QSpinBox*>(QStringLiteral("spinHeight"))->setValue(size.height());
        // The radio button is found by the object name from the data row; a wrong name gives a
        // null pointer.
        dialog->findChild<QRadioButton*>(antialiasing)->setChecked(true);
        saveScreenshot(dialog, QStringLiteral("image-export-dialog"));
        dialog->accept();
        // The dialog's values are read after accept, so this records the size and settings that
        // the program took from it.
        m_choice = {dialog->imageSize(), dialog->generatorSettings(), dialog->viewSettings()};
    });
}

QImage TestImageOutputCommands::reference(const ExportChoice& choice)
{
    ImageCreator creator;
    // A size the creator rejects yields a null image, which then fails the size comparison in the
    // test.
    if (!creator.setImageSize(choice.size))
        return QImage();
    creator.setFractal(model()->fractalType(), model()->position());
    creator.setColoring(model()->gradient(), model()->backgroundColor(), model()->colorSettings());
    creator.setCalculationSettings(choice.calculation);
    creator.setRenderSettings(choice.rendering);
    QEventLoop loop;
    bool completed = false;
    // Queued so that quit reaches the loop even if completed is emitted inside start(), before
    // exec() runs. With a direct connection, such an early quit would be lost.
    connect(&creator, &ImageCreator::completed, &loop, [&] {
        completed = true;
        loop.quit();
    }, Qt::QueuedConnection);
    // A time limit: if it expires first, completed stays false and a null image is returned.
    QTimer::singleShot(workerWaitSeconds * 1000, &loop, &QEventLoop::quit);
    creator.start();
    loop.exec();
    return completed ? creator.image() : QImage();
}

void TestImageOutputCommands::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()->host()));
    // Fails at once if any of the five formats cannot be written, rather than in a later data row.
    for (const QByteArray& format : filterOf().keys()) {
        if (!QImageWriter::supportedImageFormats().contains(format))
            QFAIL(qPrintable(QStringLiteral("the image writer lacks %1").arg(QString::fromLatin1(format))));
    }
    // A small, recognisable document.
    FractalType type = model()->fractalType();
    type.kind = FractalType::Julia;
    type.juliaConstant = QPointF(-0.4, 0.6);
    model()->setFractalType(type);
    model()->setFractalSize(QSize(240, 160));
    // Waits until the window has regenerated its picture at the new 240 by 160 size.
    QTRY_COMPARE(window()->currentImage().size(), QSize(240, 160));
}

void TestImageOutputCommands::init()
{
    // Removing both keys makes each test start as the first save after installation.
    store()->settings()->remove(QStringLiteral("MainSettings/SaveFormat"));
    store()->settings()->remove(QStringLiteral("MainSettings/SavePath"));
}

void TestImageOutputCommands::cleanup()
{
    // A default-constructed hook removes the one printToPdf installs.
    setPrintDialogHook(PrintDialogHook());
}

void TestImageOutputCommands::firstSaveProposesPngInTheHomeFolder()
{
    ScriptedFileDialog files;
    // The cancel answer is queued before the trigger, so the one file request is recorded and
    // nothing is saved.
    files.cancel();
    QVERIFY(trigger("actionSaveAsImage"));
    QCOMPARE(files.requests().size(), 1);
    const ScriptedFileDialog::Request& request = files.requests().at(0);
    QCOMPARE(request.kind, vrn::FileDialogRequest::SaveFile);
    QCOMPARE(request.caption, QStringLiteral("Save Image"));
    // The proposed name is fractal in the home folder, because no save folder is stored yet.
    QCOMPARE(request.dir, QDir(QDir::homePath()).filePath(QStringLiteral("fractal")));
    QCOMPARE(request.filters, (QStringList{filterOf()["png"], filterOf()["jpeg"], filterOf()["tiff"],
                                           filterOf()["bmp"], filterOf()["ppm"]}));
    QCOMPARE(request.preselectedFilter, filterOf()["png"]);
    // A cancelled save must not store a format.
    QVERIFY(!store()->value(QStringLiteral("SaveFormat")).isValid());
}

void TestImageOutputCommands::exportWritesTheGeneratedImage_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("antialiasing");

    QTest::newRow("png") << QByteArray("png") << QSize(200, 130) << "radioAAHigh";
    QTest::newRow("jpeg at quality 100") << QByteArray("jpeg") << QSize(64, 48) << "radioAANone";
    QTest::newRow("tiff with compression 1") << QByteArray("tiff") << QSize(97, 61) << "radioAALow";
    QTest::newRow("bmp") << QByteArray("bmp") << QSize(120, 120) << "radioAAMedium";
    QTest::newRow("ppm") << QByteArray("ppm") << QSize(33, 250) << "radioAANone";
}

// The file holds exactly the off-screen generator's picture at the chosen
// size and quality, written in the chosen format; the choice is remembered.
void TestImageOutputCommands::exportWritesTheGeneratedImage()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(QString, antialiasing);

    // The chosen name has no suffix; the program must add one from the filter, so export-tiff is
    // written as export-tiff.tiff.
    const QString chosen = path(QStringLiteral("export-") + QString::fromLatin1(format));
    const QString written = chosen + QLatin1Char('.') + QString::fromLatin1(format);
    ScriptedFileDialog files;
    files.choose(chosen, filterOf()[format]);
    ModalDialogAnswerer answerer;
    answerExportDialog(answerer, size, antialiasing);
    // One trigger runs the export dialog, the generation and the file dialog; all of their answers
    // are given inside this call.
    QVERIFY(trigger("actionGenerateImage"));
    QVERIFY2(answerer.failure().isEmpty(), qPrintable(answerer.failure()));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(files.requests().size(), 1);

    QCOMPARE(m_choice.size, size);
    // Built from m_choice, which holds the dialog's own values, not from the data row's radio
    // name.
    const QImage expected = reference(m_choice);
    QCOMPARE(expected.size(), size);
    QCOMPARE(contentFormat(written), format);
    QCOMPARE(QImageReader(written).size(), size);
    // Byte equality holds only if the program used the same writer options as encoded().
    QCOMPARE(fileBytes(written), encoded(expected, format));
    QCOMPARE(store()->value(QStringLiteral("SaveFormat")).toByteArray(), format);
    // The stored folder is the one the file went into; the next save then proposes fractal in that
    // folder.
    QCOMPARE(store()->value(QStringLiteral("SavePath")).toString(), m_folder.path());

    // The next export starts from what was chosen.
    files.cancel();
    // The queued cancel only lets the second request be inspected.
    QVERIFY(trigger("actionSaveAsImage"));
    QCOMPARE(files.requests().at(1).preselectedFilter, filterOf()[format]);
    QCOMPARE(files.requests().at(1).dir, path(QStringLiteral("fractal")));
}

void TestImageOutputCommands::nameAndFilterDecideTheFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("no suffix takes the filter's") << "picture" << QByteArray("jpeg") << "picture.jpeg"
                                                  << QByteArray("jpeg");
    QTest::newRow("a known suffix wins over the filter") << "picture.png" << QByteArray("jpeg") << "picture.png"
                                                         << QByteArray("png");
    QTest::newRow("a second suffix of a format") << "picture.JPG" << QByteArray("png") << "picture.JPG"
                                                 << QByteArray("jpeg");
    QTest::newRow("tif") << "picture.tif" << QByteArray("bmp") << "picture.tif" << QByteArray("tiff");
    // picture.v2 keeps its name but is written in the filter's BMP format, which contentFormat
    // finds from the bytes.
    QTest::newRow("an unknown suffix is kept") << "picture.v2" << QByteArray("bmp") << "picture.v2"
                                               << QByteArray("bmp");
}

void TestImageOutputCommands::nameAndFilterDecideTheFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);

    // A folder per data row, named by its tag, so the entry list sees only this row's file.
    const QString folder = path(QStringLiteral("names/") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    ScriptedFileDialog files;
    files.choose(QDir(folder).filePath(name), filterOf()[filter]);
    QVERIFY(trigger("actionSaveAsImage"));
    // Exactly one file, with the expected name, must appear.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
    QCOMPARE(contentFormat(QDir(folder).filePath(written)), format);
    QCOMPARE(store()->value(QStringLiteral("SaveFormat")).toByteArray(), format);
    QCOMPARE(store()->value(QStringLiteral("SavePath")).toString(), folder);
}

void TestImageOutputCommands::saveAsImageWritesTheView()
{
    const QString file = path(QStringLiteral("view.png"));
    ScriptedFileDialog files;
    // No filter is given; with no stored format the proposed PNG filter applies, so PNG bytes are
    // expected.
    files.choose(file);
    QVERIFY(trigger("actionSaveAsImage"));
    const QImage view = window()->currentImage();
    // The view picture is at the document size set in initTestCase, 240 by 160.
    QCOMPARE(view.size(), model()->fractalSize());
    QCOMPARE(fileBytes(file), encoded(view, "png"));
}

void TestImageOutputCommands::failedWriteIsReported()
{
    // The subfolders do not exist, so the write fails and a warning box is expected; its OK button
    // is queued before the trigger.
    const QString file = path(QStringLiteral("no/such/folder/picture.png"));
    ScriptedFileDialog files;
    files.choose(file);
    ModalDialogAnswerer answerer;
    answerer.clickButton(QMessageBox::Ok);
    QVERIFY(trigger("actionSaveAsImage"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.seen().at(0).icon, QMessageBox::Warning);
    QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("Error"));
    QCOMPARE(answerer.seen().at(0).text, QStringLiteral("The file could not be saved."));
    QVERIFY(!QFile::exists(file));
}

// The pool is held so that the generation cannot end before the user
// cancels: no file is asked for and none is written.
void TestImageOutputCommands::cancelledExportSavesNothing()
{
    TaskManager* pool = app()->taskManager();
    GateTask gate;
    // The gate is queued with the pool's worker count, and the test waits until that many workers
    // have entered it before starting the export.
    pool->addTask(&gate, pool->workerCount());
    QVERIFY(gate.waitUntilEntered(pool->workerCount()));

    const QSize size(400, 300);
    ScriptedFileDialog files;
    ModalDialogAnswerer answerer;
    answerExportDialog(answerer, size, QStringLiteral("radioAAMedium"));
    QString title;
    QString label;
    int maximum = -1;
    Qt::WindowModality modality = Qt::NonModal;
    // Queued after the export dialog's answer, this one takes the progress dialog. It records the
    // dialog's title, label, range and modality, then clicks its cancel button.
    answerer.answerWith([&](QWidget* widget) {
        auto* progress = qobject_cast<QProgressDialog*>(widget);
        if (!progress) {
            widget->close();
            return;
        }
        title = progress->windowTitle();
        label = progress->labelText();
        maximum = progress->maximum();
        modality = progress->windowModality();
        if (auto* cancel = progress->findChild<QPushButton*>())
            cancel->click();
    });
    const QStringList before = QDir(m_folder.path()).entryList(QDir::Files);
    QVERIFY(trigger("actionGenerateImage"));
    // The workers are released only after the trigger has returned, so the cancelled export is
    // over by then.
    gate.open();
    QVERIFY2(answerer.failure().isEmpty(), qPrintable(answerer.failure()));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(title, QStringLiteral("Image Creation"));
    QCOMPARE(label, QStringLiteral("Generating image..."));
    // The progress range counts the bands the creator splits this size into.
    QCOMPARE(maximum, ImageCreator::bandsFor(size).size());
    QCOMPARE(modality, Qt::WindowModal);
    QVERIFY(files.requests().isEmpty());
    // Comparing the folder's files before and after shows that nothing new was written.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), before);
}

void TestImageOutputCommands::cancelledFileDialogSavesNothing()
{
    ScriptedFileDialog files;
    files.cancel();
    ModalDialogAnswerer answerer;
    // The export dialog is accepted, but the file dialog that follows is cancelled.
    answerExportDialog(answerer, QSize(50, 40), QStringLiteral("radioAANone"));
    const QStringList before = QDir(m_folder.path()).entryList(QDir::Files);
    QVERIFY(trigger("actionGenerateImage"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(files.requests().size(), 1);
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), before);
    // With no file saved, no format may be stored.
    QVERIFY(!store()->value(QStringLiteral("SaveFormat")).isValid());
}

// For a person to look at: the progress dialog of a large export, caught
// while it is counting, then cancelled.
void TestImageOutputCommands::progressDuringALargeExport()
{
    if (screenshotFolder().isEmpty())
        QSKIP("takes pictures only when SPIRELLE_SCREENSHOTS names a folder");
    window()->host()->showNormalWindow();
    ScriptedFileDialog files;
    ModalDialogAnswerer answerer;
    // A large export with high anti-aliasing runs long enough for the progress dialog to be caught
    // part way.
    answerExportDialog(answerer, QSize(8000, 6000), QStringLiteral("radioAAHigh"));
    answerer.answerWith([](QWidget* widget) {
        auto* progress = qobject_cast<QProgressDialog*>(widget);
        if (progress) {
            // Waits up to 60000 ms for a quarter of the range; a slow run only warns and still
            // takes the pictures.
            if (!QTest::qWaitFor([progress] { return progress->value() >= progress->maximum() / 4; }, 60000))
                qWarning("the export did not get a quarter of the way");
            saveScreenshot(progress, QStringLiteral("image-export-progress"));
            const QString folder = screenshotFolder();
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(folder).filePath(QStringLiteral("image-export-progress-screen.png")));
        }
        // Closing the progress dialog ends the export before any file is asked for, as the last
        // check requires.
        widget->close();
    });
    QVERIFY(trigger("actionGenerateImage"));
    QVERIFY(answerer.allAnswered());
    QVERIFY(files.requests().isEmpty());
}

void TestImageOutputCommands::copyPutsTheViewOnTheClipboard()
{
    // Clearing first stops an image left from earlier from passing the check.
    QApplication::clipboard()->clear();
    QVERIFY(trigger("actionCopyImage"));
    const QImage copied = QApplication::clipboard()->image(QClipboard::Clipboard);
    QCOMPARE(copied.size(), model()->fractalSize());
    // Both pictures are converted to RGB32 so that a different pixel format from the clipboard
    // does not fail a pixel-equal comparison.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             window()->currentImage().convertToFormat(QImage::Format_RGB32));
}

void TestImageOutputCommands::pageSetupWorksOnTheWindowsPrinter()
{
    QPrinter* printer = window()->printer();
    // Two calls give the same pointer, so the window keeps one printer.
    QCOMPARE(printer, window()->printer());
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(printer->fullPage());
    // The printer is set up for landscape, full-page output at 300 dots per inch.
    QCOMPARE(printer->resolution(), 300);

    QPrinter* shown = nullptr;
    ModalDialogAnswerer answerer;
    answerer.answerWith([&shown](QWidget* widget) {
        if (auto* dialog = qobject_cast<QPageSetupDialog*>(widget))
            shown = dialog->printer();
        widget->close();
    });
    QVERIFY(trigger("actionPageSetup"));
    QVERIFY(answerer.allAnswered());
    // The page setup dialog must work on that very printer, not a copy.
    QCOMPARE(shown, printer);
}

void TestImageOutputCommands::printToPdf_data()
{
    QTest::addColumn<QSizeF>("paperMillimetres");
    QTest::addColumn<int>("dialogResult");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("printed") << QSizeF(30, 40) << int(QDialog::Accepted) << "pdf";
    QTest::newRow("print dialog cancelled") << QSizeF(30, 40) << int(QDialog::Rejected) << "none";
    // Five metres square at 300 dots per inch is no image that can be made.
    QTest::newRow("paper too large") << QSizeF(5000, 5000) << int(QDialog::Accepted) << "memory";
}

void TestImageOutputCommands::printToPdf()
{
    QFETCH(QSizeF, paperMillimetres);
    QFETCH(int, dialogResult);
    QFETCH(QString, outcome);

    const QString file = path(QStringLiteral("printed-%1.pdf").arg(QTest::currentDataTag()));
    QPrinter* asked = nullptr;
    // The hook stands in for the print dialog. It receives the window's printer, sends its output
    // to a PDF file in the test folder, and returns the result the dialog would have given.
    setPrintDialogHook([&](QPrinter* printer, QWidget*) {
        asked = printer;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        printer->setPageSize(QPageSize(paperMillimetres, QPageSize::Millimeter));
        printer->setPageOrientation(QPageLayout::Landscape);
        return dialogResult;
    });
    ModalDialogAnswerer answerer;
    // Only the memory case expects an error box, so its OK answer is queued only then.
    if (outcome == QLatin1String("memory"))
        answerer.clickButton(QMessageBox::Ok);
    QVERIFY(trigger("actionPrint"));
    QCOMPARE(asked, window()->printer());
    QVERIFY2(answerer.failure().isEmpty(), qPrintable(answerer.failure()));
    QVERIFY(answerer.allAnswered());
    if (outcome == QLatin1String("pdf")) {
        // Every PDF file begins with the bytes %PDF.
        QVERIFY(fileBytes(file).startsWith("%PDF"));
        const QString folder = screenshotFolder();
        if (!folder.isEmpty())
            QFile::copy(file, QDir(folder).filePath(QStringLiteral("printed-page.pdf")));
    } else {
        QVERIFY(!QFile::exists(file));
    }
    if (outcome == QLatin1String("memory")) {
        QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("Error"));
        QCOMPARE(answerer.seen().at(0).text, QStringLiteral("Not enough memory to perform operation."));
    }
}

void TestImageOutputCommands::printPreviewPaintsThePage()
{
    const QString file = path(QStringLiteral("preview.pdf"));
    // A printer made here, apart from the window's: a 30 by 20 mm page at 150 dots per inch is
    // about 177 by 118 dots.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QSizeF(30, 20), QPageSize::Millimeter));
    printer.setResolution(150);
    // Called by name through the meta-object system; invokeMethod returns false if no such
    // invokable exists. The direct connection runs it before the file is checked.
    QVERIFY(QMetaObject::invokeMethod(window(), "onPaintPreview", Qt::DirectConnection,
                                      Q_ARG(QPrinter*, &printer)));
    QVERIFY(fileBytes(file).startsWith("%PDF"));
}

SPIRELLE_SHELL_TEST_MAIN(TestImageOutputCommands)

#include "tst_imageoutputcommands.moc"
