// Navigation, the full-screen view, closing and quitting, the tutorial and
// the Help menu.
#include "mainwindow.h"

#include "ui_mainwindow.h"

#include "application.h"
#include "tutorialdialog.h"

#include "fractalmodel.h"

#include "helpmanager.h"

#include <QDesktopServices>
#include <QSignalBlocker>
#include <QUrl>

// The commands this window serves are enabled here; those whose dialogs are
// not part of the program stay disabled as the form has them.
void MainWindow::setUpCommands()
{
    // Keeps the Default Position action in step with every change of position.
    connect(m_model, &FractalModel::positionChanged, this, &MainWindow::positionChanged);
    // Every window connects here, so each open window receives each file-open request.
    connect(Application::instance(), &kelm::QtSingleApplication::fileOpenRequest, this,
            &MainWindow::readRecentFile);

    const QList<QAction*> served{
        m_ui->actionNew, m_ui->actionOpen, m_ui->actionSave, m_ui->actionSaveAs, m_ui->actionRevert_to_Saved,
        m_ui->actionCloseWindow, m_ui->actionSaveAsImage, m_ui->actionGenerateImage, m_ui->actionPageSetup,
        m_ui->actionPrint, m_ui->actionQuit, m_ui->actionCopyImage, m_ui->actionFullScreen,
        m_ui->actionSpirelleHelp, m_ui->actionQuickTutorial, m_ui->actionVisit_Web_Gallery,
        m_ui->actionSubscribe_Free_Newsletter, m_ui->actionCheck_for_Updates, m_ui->actionProductPage,
        m_ui->actionAdditionalProducts, m_ui->actionVelmoraSupport, m_ui->actionSendFeedback,
        m_ui->actionAboutSpirelle};
    for (QAction* action : served)
        action->setEnabled(true);
    // Sets the first state of the navigation and Default Position actions.
    updateNavigationActions();
    positionChanged();
}

void MainWindow::updateNavigationActions()
{
    // Both actions follow the model's history, here and after each navigation change.
    m_ui->actionNavigateBack->setEnabled(m_model->canNavigateBack());
    m_ui->actionNavigateForward->setEnabled(m_model->canNavigateForward());
}

void MainWindow::positionChanged()
{
    m_ui->actionDefaultPosition->setEnabled(!m_model->isDefaultPosition());
}

void MainWindow::on_actionNavigateBack_triggered()
{
    m_model->navigateBack();
}

void MainWindow::on_actionNavigateForward_triggered()
{
    m_model->navigateForward();
}

void MainWindow::on_actionDefaultPosition_triggered()
{
    m_model->resetPosition();
}

void MainWindow::applyGradient(const Gradient& gradient)
{
    m_model->setGradient(gradient);
}

bool MainWindow::isFullScreenView() const
{
    // The container's own window state is full screen only while it is detached as a window of its
    // own.
    return m_ui->mainContainer->windowState() & Qt::WindowFullScreen;
}

// The view alone fills the screen; it carries the menus so that their
// shortcuts keep working while the window is hidden. The docks keep their
// menu entries checked meanwhile.
void MainWindow::enterFullScreenView()
{
    // The blockers last until the function returns, so they also cover setVisible(false) below,
    // which hides the docks; without them, the docks' visibilityChanged(false) would uncheck their
    // actions.
    const QSignalBlocker propertiesBlocker(m_ui->dockProperties);
    const QSignalBlocker previewBlocker(m_ui->dockPreview);
    QWidget* container = m_ui->mainContainer;
    // Kept so that leaveFullScreenView() can put the container back; the QPointer reads null if
    // that parent is deleted.
    m_fullScreenParent = container->parentWidget();
    // Taken out of the layout before it loses its parent and becomes a top-level window.
    m_ui->gridLayout->removeWidget(container);
    container->setParent(nullptr);
    container->showFullScreen();
    container->addActions(m_ui->menuBar->actions());
    container->setWindowTitle(windowTitle());
    // Also hides the host, through the setVisible() override.
    setVisible(false);
}

void MainWindow::leaveFullScreenView()
{
    QWidget* container = m_ui->mainContainer;
    // Changing the parent hides a widget, so showNormal() must follow before the container goes
    // back into the layout at (0, 0).
    container->setParent(m_fullScreenParent);
    container->showNormal();
    m_ui->gridLayout->addWidget(container, 0, 0);
    // Removes the menu actions that enterFullScreenView() added.
    for (QAction* action : m_ui->menuBar->actions())
        container->removeAction(action);
    // No signals are blocked here, so the docks' visibility signals set their actions to the
    // docks' actual state.
    setVisible(true);
}

void MainWindow::on_actionFullScreen_triggered()
{
    if (isFullScreenView())
        leaveFullScreenView();
    else
        enterFullScreenView();
}

void MainWindow::on_actionCloseWindow_triggered()
{
    if (isFullScreenView())
        leaveFullScreenView();
    close();
}

void MainWindow::on_actionQuit_triggered()
{
    // The detached container is a top-level window of its own; putting it back first lets
    // closeAllWindows() close the main window through its normal close event.
    if (isFullScreenView())
        leaveFullScreenView();
    QApplication::closeAllWindows();
}

// One tutorial per window, shown again where the user left it.
void MainWindow::on_actionQuickTutorial_triggered()
{
    // The QPointer reads null after the dialog is deleted, and then a new one is made; otherwise
    // the existing dialog is reused.
    if (!m_tutorial)
        m_tutorial = new TutorialDialog(this);
    m_tutorial->show();
    m_tutorial->raise();
    m_tutorial->activateWindow();
}

void MainWindow::on_actionSpirelleHelp_triggered()
{
    Application::instance()->onShowHelp();
}

void MainWindow::on_actionSubscribe_Free_Newsletter_triggered()
{
    Application::instance()->onSubscribeNewsletter();
}

void MainWindow::on_actionCheck_for_Updates_triggered()
{
    vrn::HelpManager::instance()->checkForUpdates();
}

void MainWindow::on_actionProductPage_triggered()
{
    vrn::HelpManager::instance()->openProductWebsite();
}

void MainWindow::on_actionAdditionalProducts_triggered()
{
    vrn::HelpManager::instance()->openAdditionalProductFeed();
}

void MainWindow::on_actionVelmoraSupport_triggered()
{
    vrn::HelpManager::instance()->openSupportWebsite();
}

void MainWindow::on_actionSendFeedback_triggered()
{
    vrn::HelpManager::instance()->sendFeedback();
}

void MainWindow::on_actionAboutSpirelle_triggered()
{
    Application::instance()->onShowAbout();
}

void MainWindow::on_actionVisit_Web_Gallery_triggered()
{
    // The host comes from a build macro.
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("https://" SPIRELLE_WEB_GALLERY_HOST "/en/velmora/gallery.html")));
}
