/*
 * Builds a document window and wires it up. It sets up the form, makes the window the content of a
 * frameless host, and creates the fractal model with its main view and its Julia preview. It then
 * resets the document and connects the menu bar, the preferences and the commands. Because the
 * window is the host's content, setVisible() and the destructor act on the host too. Closing the
 * window asks about unsaved changes, stores the window geometry and state in the application data,
 * and closes the tutorial. The docks and their menu actions mirror each other's visibility.
 */
#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "application.h"
#include "applicationdata.h"
#include "fractalmodel.h"
#include "fractalrenderer.h"
#include "fractaltype.h"
#include "imageview.h"
#include "tutorialdialog.h"

#include "framelesswindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPrinter>

namespace {

ApplicationData* applicationData()
{
    return Application::instance()->applicationData();
}

} // namespace

MainWindow::MainWindow()
    : vrn::MainWindow(nullptr, Qt::WindowFlags())
    , m_ui(new Ui::SpirelleMainWindow)
    , m_host(new vrn::FramelessWindow)
{
    m_ui->setupUi(this);
    // The host copies the form's geometry, so it opens where the form placed the window.
    m_host->setContentWidget(this);
    m_host->setGeometry(geometry());
    setAttribute(Qt::WA_TranslucentBackground);

    Application* application = Application::instance();
    // These are string-based connections: the slots are looked up on the application object at run
    // time, and a missing slot only gives a warning when connecting.
    connect(m_ui->menuOpenRecentFiles, SIGNAL(aboutToShow()), application, SLOT(aboutToShowRecentFilesMenu()));
    connect(m_ui->menuWindow, SIGNAL(aboutToShow()), application, SLOT(aboutToShowWindowMenu()));

    m_model = new FractalModel(this);
    connect(m_model, &FractalModel::navigationChanged, this, &MainWindow::navigationChanged);

    createMainView();
    createPreview();
    // The reset runs after both views exist, so its values reach a model that already has its
    // renderer's view and its preview renderer.
    resetDocument();

    // The filter is needed for eventFilter() below.
    m_ui->mainContainer->installEventFilter(this);
    m_model->setViewMode(1);

    m_ui->menuBar->setCornerIcon(QIcon(QStringLiteral(":icons/spirelle-32.png")));
    // The menu bar doubles as the title bar, so its full-screen and window requests go to the
    // host.
    connect(m_ui->menuBar, SIGNAL(toggleFullScreen(bool)), m_host, SLOT(setFullScreen(bool)));
    connect(m_ui->menuBar, SIGNAL(switchToWindow()), m_host, SLOT(reloadGeometry()));

    // Hidden even though setUpCommands() below enables it.
    m_ui->actionCloseWindow->setVisible(false);

    connect(application, &Application::notifyPreferencesChanged, this, &MainWindow::onPrefernecesChanged);
    setUpCommands();

    m_ui->mainContainer->widget()->setFocus(Qt::OtherFocusReason);

    // ShowTutorial defaults to true when absent. The pending flag is static, so the next
    // setVisible(true) of any window picks it up.
    if (applicationData()->value(QStringLiteral("ShowTutorial"), true).toBool())
        ApplicationData::setTutorialPending(true);
}

// The host releases its content rather than deleting it; a window deleted on
// its own takes its host along.
MainWindow::~MainWindow()
{
    // m_host is a QPointer and reads null once the host is gone, which skips the release.
    if (m_host) {
        m_host->setContentWidget(nullptr);
        setParent(nullptr);
        delete m_host;
    }
    // The printer may never have been made; deleting null does nothing.
    delete m_printer;
    delete m_ui;
}

// The main view shows the document's own renderer at the document's size.
void MainWindow::createMainView()
{
    auto* view = new ImageView(m_ui->mainContainer, m_model->renderer());
    view->setInteractive(true);
    // The renderer and its view refer to each other: the view draws the renderer's images, and the
    // renderer knows where to deliver them.
    m_model->renderer()->setView(view);
    m_ui->mainContainer->setWidget(view);
    m_ui->mainContainer->setContentSize(m_model->fractalSize());
    // QOverload selects the QSize overload, so the container follows every size change of the
    // model.
    connect(m_model, &FractalModel::fractalSizeChanged, m_ui->mainContainer,
            QOverload<QSize>::of(&ScrollRulerView::setContentSize));
}

// The Julia preview of the point under the mouse: its own renderer, finished
// images only, behind the main view on the task pool.
void MainWindow::createPreview()
{
    auto* renderer = new FractalRenderer(this);
    auto* view = new ImageView(m_ui->previewContainer, renderer);
    renderer->setView(view);
    renderer->setFinalImageOnly(true);
    renderer->setPriority(-1);
    m_ui->previewContainer->setView(view);
    m_model->setPreviewRenderer(renderer);
}

void MainWindow::resetDocument()
{
    m_model->setFractalType(startFractalType());
    m_model->resetPosition();
    m_model->resetColors();
    m_model->resetCalculationSettings();
    m_model->resetRenderSettings();
    m_model->resetBackgroundColor();
    m_model->setHistoryEnabled(true);
    m_model->setRenderingEnabled(true);
}

void MainWindow::setVisible(bool visible)
{
    // The check avoids showing or hiding a host that is already in the requested state.
    if (m_host && m_host->isVisible() != visible)
        m_host->setVisible(visible);
    vrn::MainWindow::setVisible(visible);
    if (visible && ApplicationData::tutorialPending()) {
        // The flag is cleared before the tutorial opens, so only the first window to become
        // visible shows it.
        ApplicationData::setTutorialPending(false);
        on_actionQuickTutorial_triggered();
    }
}

// The scroll area only matters here while it is shown on its own: Escape is
// always taken, and a Close of the area closes the window.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->mainContainer) {
        if (event->type() == QEvent::Close) {
            // Returning true keeps the container from closing on its own; the window closes
            // instead, with its question about unsaved changes.
            close();
            return true;
        }
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape is consumed even when the view is not full screen.
            if (isFullScreenView())
                leaveFullScreenView();
            return true;
        }
    }
    return vrn::MainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The question is asked only when the preference asks for it; otherwise changes are dropped.
    // maybeSave() is false on Cancel or on a failed save.
    if (applicationData()->confirmUnsavedChanges() && !maybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
    if (isFullScreenView())
        leaveFullScreenView();
    applicationData()->setValue(QStringLiteral("Window/Geometry"), saveGeometry());
    // saveState(1) tags the state with version 1, and restoreState() must pass the same number.
    applicationData()->setValue(QStringLiteral("Window/State"), saveState(1));
    if (m_tutorial)
        m_tutorial->close();
}

void MainWindow::navigationChanged()
{
    // Every navigation step marks the document as modified.
    setWindowModified(true);
    updateNavigationActions();
}

void MainWindow::on_actionProperties_toggled(bool checked)
{
    m_ui->dockProperties->setVisible(checked);
}

void MainWindow::on_actionJulia_Preview_toggled(bool checked)
{
    m_ui->dockPreview->setVisible(checked);
}

void MainWindow::on_dockProperties_visibilityChanged(bool visible)
{
    // QAction::setChecked() emits toggled only when the state changes, so the action and the dock
    // do not loop.
    m_ui->actionProperties->setChecked(visible);
}

void MainWindow::on_dockPreview_visibilityChanged(bool visible)
{
    m_ui->actionJulia_Preview->setChecked(visible);
}

void MainWindow::onPrefernecesChanged(bool updateColorSettings)
{
    if (updateColorSettings) {
        // A colour change resets only the colours; any other preference change resets the
        // background and the fractal size.
        m_model->resetColors();
    } else {
        m_model->resetBackgroundColor();
        m_model->resetFractalSize();
    }
}

void MainWindow::onDispatchAction(int actionId)
{
    Q_UNUSED(actionId)
}
