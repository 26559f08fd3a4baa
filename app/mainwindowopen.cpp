// Starting, opening and reverting documents.
#include "mainwindow.h"

#include "application.h"
#include "applicationdata.h"
#include "fractalmodel.h"
#include "fractaltype.h"

#include "fileutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>

namespace {

const QString openFilter = QStringLiteral("velmora Fractal (*.ypx *.ypq)");

} // namespace

void MainWindow::on_actionNew_triggered()
{
    if (maybeSave())
        newDocument();
}

void MainWindow::on_actionOpen_triggered()
{
    if (!maybeSave())
        return;
    const QString path = vrn::FileUtils::getOpenFileName(this, tr("Open Document..."), openFilter, nullptr);
    if (!path.isEmpty())
        loadDocument(path);
}

// A request goes to every window; the framework addresses it to the active
// one, which alone answers.
void MainWindow::readRecentFile(const QString& path)
{
    if (Application::instance()->activeMainWindow() != this)
        return;
    if (maybeSave())
        readDocument(path);
}

bool MainWindow::loadDocument(const QString& path)
{
    if (!readDocument(path))
        return false;
    Application::instance()->prependRecentFile(path);
    return true;
}

// The reader checks the whole file before it changes the document, so a
// failure leaves the window as it was: content, path, mark.
bool MainWindow::readDocument(const QString& path)
{
    QFile file(path);
    if (!m_model->read(&file)) {
        const QString reason = file.error() != QFileDevice::NoError
            ? file.errorString()
            : tr("The file is damaged or is not a velmora Fractal document.");
        QMessageBox::warning(this, tr("Open failed"),
                             tr("The document \"%1\" could not be opened.\n%2")
                                 .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    setWindowFilePath(path);
    setWindowModified(false);
    return true;
}

// Mandelbrot with the fast integer exponent 2 and the normal formula.
FractalType MainWindow::startFractalType()
{
    FractalType type;
    type.kind = FractalType::Mandelbrot;
    type.juliaConstant = QPointF(0, 0);
    type.exponentMode = FractalType::IntegerExponent;
    type.integerExponent = 2;
    type.realExponent = 0.0;
    type.formula = FractalMath::Normal;
    return type;
}

// The defaults of a new window; the history keeps what came before.
void MainWindow::newDocument()
{
    m_model->setFractalType(startFractalType());
    m_model->resetPosition();
    m_model->resetFractalSize();
    m_model->resetBackgroundColor();
    m_model->resetColors();
    m_model->resetCalculationSettings();
    m_model->resetRenderSettings();
    setWindowFilePath(tr("untitled"));
    setWindowModified(false);
}

void MainWindow::on_actionRevert_to_Saved_triggered()
{
    if (isWindowModified()) {
        QMessageBox box(this);
        box.setProperty("styleable", true);
        box.setIconPixmap(QPixmap(QStringLiteral(":icons/spirelle-72.png")));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setWindowTitle(tr("Revert to Saved"));
        box.setText(tr("Do you want to revert the document \"%1\" to the last saved version?")
                        .arg(QFileInfo(windowFilePath()).fileName()));
        box.setInformativeText(tr("Any changes made after the last save will be lost."));
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    if (Application::instance()->isNewFile(windowFilePath()))
        newDocument();
    else
        loadDocument(windowFilePath());
}
