#include "windowcontrols.h"

#include "ui_windowcontrols.h"

#include "framelesswindow.h"

WindowControls::WindowControls(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::WindowControls)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("WindowControls"));
}

WindowControls::~WindowControls()
{
    delete m_ui;
}

void WindowControls::on_closeWindow_clicked()
{
    window()->close();
}

void WindowControls::on_iconizeWindow_clicked()
{
    window()->showMinimized();
}

// The button's own state is not trusted: the window may have been maximised
// by the menu bar in the meantime.
void WindowControls::on_maximizeWindow_toggled(bool checked)
{
    Q_UNUSED(checked)
    if (auto* host = qobject_cast<vrn::FramelessWindow*>(window()))
        emit toggleFullScreen(!host->isMaximizedWindow());
    else
        emit toggleFullScreen(window()->windowState() != Qt::WindowMaximized);
}

// Every resize of the window moves the controls, so the button's picture
// follows the window's maximised state here.
void WindowControls::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (auto* host = qobject_cast<vrn::FramelessWindow*>(window())) {
        const bool blocked = m_ui->maximizeWindow->blockSignals(true);
        m_ui->maximizeWindow->setChecked(host->isMaximizedWindow());
        m_ui->maximizeWindow->blockSignals(blocked);
    }
}
