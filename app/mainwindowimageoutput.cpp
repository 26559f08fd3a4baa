// Pictures of the fractal outside the window: export, save as image, copy,
// page set-up and print.
#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "application.h"
#include "applicationdata.h"
#include "imageexportdialog.h"
#include "printdialoghook.h"

#include "calculationsettings.h"
#include "fractalmodel.h"
#include "imagecreator.h"
#include "imageview.h"
#include "rendersettings.h"

#include "fileutils.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>

#include <limits>
#include <memory>

namespace {

// A format images are saved in, offered when the image writer supports it.
struct SaveFormat
{
    QByteArray key;
    const char* description;
    QStringList suffixes;

    // The file-dialog filter, its patterns apart by blanks as this system's
    // file dialogs read them.
    QString filter() const
    {
        QStringList patterns;
        for (const QString& suffix : suffixes)
            patterns.append(QStringLiteral("*.") + suffix);
        return QStringLiteral("%1 (%2)").arg(MainWindow::tr(description), patterns.join(QLatin1Char(' ')));
    }
};

QList<SaveFormat> offeredSaveFormats()
{
    static const QList<SaveFormat> table{
        {"png", QT_TRANSLATE_NOOP("MainWindow", "PNG Image"), {"png"}},
        {"jpeg", QT_TRANSLATE_NOOP("MainWindow", "JPEG Image"), {"jpeg", "jpg"}},
        {"tiff", QT_TRANSLATE_NOOP("MainWindow", "TIFF Image"), {"tiff", "tif"}},
        {"bmp", QT_TRANSLATE_NOOP("MainWindow", "Windows Bitmap Image"), {"bmp"}},
        {"ppm", QT_TRANSLATE_NOOP("MainWindow", "PPM - Portable Pixelmap"), {"ppm"}},
    };
    const QList<QByteArray> supported = QImageWriter::supportedImageFormats();
    QList<SaveFormat> offered;
    for (const SaveFormat& format : table) {
        if (supported.contains(format.key))
            offered.append(format);
    }
    return offered;
}

int indexOfSuffix(const QList<SaveFormat>& formats, const QString& suffix)
{
    for (int i = 0; i < formats.size(); ++i) {
        if (formats.at(i).suffixes.contains(suffix.toLower()))
            return i;
    }
    return -1;
}

ApplicationData* store()
{
    return Application::instance()->applicationData();
}

// Through a temporary file: a failed write leaves no partial picture and
// keeps an older file of the same name whole.
bool writeImageFile(QImageWriter& writer, const QImage& image)
{
    if (image.isNull())
        return false;
    QSaveFile file(writer.fileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    writer.setDevice(&file);
    const bool written = writer.write(image);
    writer.setDevice(nullptr);
    return written && file.commit();
}

// Pictures are kept within the toolkit's classic image limit of 2 GiB: a
// larger one (a custom paper of some metres) would take the machine's whole
// memory before it failed, if it failed at all.
bool isAllocatable(const QSize& size)
{
    return qint64(size.width()) * size.height() * 4 <= std::numeric_limits<int>::max();
}

// Scaled into the page keeping its proportions, from the top-left corner.
void paintImage(QPainter& painter, const QImage& image)
{
    const QRect viewport = painter.viewport();
    QSize size = image.size();
    size.scale(viewport.size(), Qt::KeepAspectRatio);
    painter.setViewport(viewport.x(), viewport.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
}

} // namespace

QImage MainWindow::currentImage() const
{
    auto* view = qobject_cast<ImageView*>(m_ui->mainContainer->widget());
    return view ? view->image() : QImage();
}

QImageWriter* MainWindow::createImageWriter()
{
    const QList<SaveFormat> formats = offeredSaveFormats();
    QStringList filters;
    for (const SaveFormat& format : formats)
        filters.append(format.filter());

    int chosen = 0;
    const QByteArray stored = store()->value(QStringLiteral("SaveFormat")).toByteArray();
    for (int i = 0; i < formats.size(); ++i) {
        if (formats.at(i).key == stored)
            chosen = i;
    }
    QString selectedFilter = filters.value(chosen);
    QString folder = store()->value(QStringLiteral("SavePath")).toString();
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).absoluteFilePath(tr("fractal"));

    QString path = vrn::FileUtils::systemGetSaveFileName(this, tr("Save Image"), proposed,
                                                         filters.join(QStringLiteral(";;")), &selectedFilter);
    activateWindow();
    if (path.isEmpty() || formats.isEmpty())
        return nullptr;

    if (filters.contains(selectedFilter))
        chosen = filters.indexOf(selectedFilter);
    // A name of its own keeps its suffix, and the picture is written in the
    // format that suffix names, so that the file is what its name says.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        path += QLatin1Char('.') + QString::fromLatin1(formats.at(chosen).key);
    else if (indexOfSuffix(formats, suffix) >= 0)
        chosen = indexOfSuffix(formats, suffix);
    const QByteArray key = formats.at(chosen).key;

    store()->setValue(QStringLiteral("SaveFormat"), key);
    store()->setValue(QStringLiteral("SavePath"), QFileInfo(path).absolutePath());

    auto* writer = new QImageWriter(path, key);
    if (key == "tiff")
        writer->setCompression(1);
    else if (key == "jpeg")
        writer->setQuality(100);
    return writer;
}

void MainWindow::saveImage(const QImage& image)
{
    const std::unique_ptr<QImageWriter> writer(createImageWriter());
    if (writer && !writeImageFile(*writer, image))
        QMessageBox::warning(this, tr("Error"), tr("The file could not be saved."), QMessageBox::Ok);
}

void MainWindow::on_actionSaveAsImage_triggered()
{
    saveImage(currentImage());
}

void MainWindow::on_actionCopyImage_triggered()
{
    QApplication::clipboard()->setImage(currentImage(), QClipboard::Clipboard);
}

void MainWindow::on_actionGenerateImage_triggered()
{
    ImageExportDialog dialog(this);
    dialog.loadSettings(m_model->fractalSize(), m_model->calculationSettings(), m_model->renderSettings());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QImage image = generateImage(dialog.imageSize(), dialog.generatorSettings(), dialog.viewSettings(),
                                       tr("Image Creation"), tr("Generating image..."));
    if (!image.isNull())
        saveImage(image);
}

// The document rendered off-screen on the task pool while a local event loop
// keeps the window alive; with a title, behind a progress dialog whose Cancel
// ends the wait. A null image when the image cannot be allocated or the user
// cancelled.
QImage MainWindow::generateImage(const QSize& size, const CalculationSettings& calculation,
                                 const RenderSettings& rendering, const QString& title, const QString& label)
{
    ImageCreator creator(this);
    if (!isAllocatable(size) || !creator.setImageSize(size)) {
        QMessageBox::warning(this, tr("Error"), tr("Not enough memory to perform operation."), QMessageBox::Ok);
        return QImage();
    }
    creator.setFractal(m_model->fractalType(), m_model->position());
    creator.setColoring(m_model->gradient(), m_model->backgroundColor(), m_model->colorSettings());
    creator.setCalculationSettings(calculation);
    creator.setRenderSettings(rendering);

    bool completed = false;
    QEventLoop loop;
    connect(&creator, &ImageCreator::completed, &loop, [&completed, &loop] {
        completed = true;
        loop.quit();
    }, Qt::QueuedConnection);

    std::unique_ptr<QProgressDialog> progress;
    if (!title.isEmpty()) {
        progress.reset(new QProgressDialog(this));
        progress->setWindowModality(Qt::WindowModal);
        progress->setRange(0, ImageCreator::bandsFor(size).size());
        progress->setWindowTitle(title);
        progress->setLabelText(label);
        // Up at once, so that the window takes no input while it waits.
        progress->setMinimumDuration(0);
        progress->setValue(0);
        connect(&creator, &ImageCreator::progressChanged, progress.get(), &QProgressDialog::setValue,
                Qt::QueuedConnection);
        connect(progress.get(), &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    }

    creator.start();
    loop.exec();
    return completed ? creator.image() : QImage();
}

QPrinter* MainWindow::printer()
{
    if (!m_printer) {
        m_printer = new QPrinter(QPrinter::HighResolution);
        m_printer->setPageOrientation(QPageLayout::Landscape);
        m_printer->setFullPage(true);
        m_printer->setResolution(300);
    }
    return m_printer;
}

void MainWindow::on_actionPageSetup_triggered()
{
    QPageSetupDialog dialog(printer(), this);
    dialog.exec();
}

void MainWindow::on_actionPrint_triggered()
{
    if (execPrintDialog(printer(), this) == QDialog::Accepted)
        printImage(printer(), tr("Print Progress"), tr("Preparing to print..."));
}

void MainWindow::onPaintPreview(QPrinter* printer)
{
    printImage(printer, QString(), QString());
}

// A new rendering at the size of the whole paper, with the built-in quality
// and the highest anti-aliasing whatever the document or the export use.
void MainWindow::printImage(QPrinter* printer, const QString& title, const QString& label)
{
    RenderSettings rendering = defaultRenderSettings();
    rendering.antialiasing = RenderSettings::High;
    const QSize paper = printer->pageLayout().fullRectPixels(printer->resolution()).size();
    const QImage image = generateImage(paper, defaultCalculationSettings(), rendering, title, label);
    if (image.isNull())
        return;
    QPainter painter;
    if (!painter.begin(printer)) {
        QMessageBox::warning(this, tr("Error"), tr("The picture could not be printed."), QMessageBox::Ok);
        return;
    }
    paintImage(painter, image);
    painter.end();
}
