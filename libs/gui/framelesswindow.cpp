/*
 * A top-level window without a native frame that hosts one content widget inside an inner frame
 * and is resized through a FramelessWindowHelper. It stores its normal geometry in the application
 * settings on every move and resize via the updateGeometrySettings signal. It skips that while
 * maximised and reads the geometry back when returning to normal. Full screen is a delayed
 * maximise onto the primary screen's available area. The content widget can refuse a close, and
 * its maximise requests are forwarded to the window.
 */
#include "framelesswindow.h"

#include "framelesswindowhelper.h"

#include "applicationsettings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>

namespace vrn {

namespace {

// These keys are shared by every instance of this window.
const char* const geometryKey = "Window/Geometry";
const char* const maximizedKey = "Window/isMaximized";
const int fullScreenDelayMs = 200;

} // namespace

FramelessWindow::FramelessWindow()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("FramelessWindow"));

    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    auto* inner = new QGridLayout(m_frame);
    // No top margin, 4 pixels on the other sides.
    inner->setContentsMargins(4, 0, 4, 4);
    m_frame->setObjectName(QStringLiteral("FrameWindow"));
    outer->addWidget(m_frame);

    // The window owns its helper, so the helper never outlives it.
    m_helper = new FramelessWindowHelper(this);
    m_helper->activateOn(this);
    m_helper->setBorderWidth(5);
    m_helper->setWidgetMovable(false);

    // Full screen waits 200 ms before maximising; stopping the timer cancels a request still
    // pending.
    m_maximizeTimer.setSingleShot(true);
    m_maximizeTimer.setInterval(fullScreenDelayMs);
    connect(&m_maximizeTimer, &QTimer::timeout, this, &FramelessWindow::showMaximizedWindow);

    // Moves and resizes emit this signal, and this connection stores the rectangle.
    connect(this, SIGNAL(updateGeometrySettings(QRect)), this, SLOT(saveGeometrySettings(QRect)));
}

FramelessWindow::~FramelessWindow()
{
    // Nothing may reach the helper while the window is torn down.
    removeEventFilter(m_helper);
    // Only the maximised state is saved here; the normal geometry was already stored as the window
    // moved and resized.
    if (QSettings* settings = applicationSettings())
        settings->setValue(QLatin1String(maximizedKey), isMaximized());
    if (m_contentWidget) {
        m_contentWidget->removeEventFilter(this);
        // Detaching the content means the window's destruction does not delete it.
        m_contentWidget->setParent(nullptr);
    }
}

void FramelessWindow::setContentWidget(QWidget* widget)
{
    QLayout* layout = m_frame->layout();
    // The previous widget is taken out of the layout and no longer filtered, but it stays a child
    // of the frame.
    if (m_contentWidget) {
        layout->removeWidget(m_contentWidget);
        m_contentWidget->removeEventFilter(this);
    }
    m_contentWidget = widget;
    if (widget) {
        layout->addWidget(widget);
        // Reparented to the frame, then watched for its window-state changes.
        widget->setParent(m_frame);
        widget->installEventFilter(this);
    }
}

void FramelessWindow::setFullScreen(bool fullscreen)
{
    if (fullscreen) {
        m_maximizeTimer.start();
    } else {
        m_maximizeTimer.stop();
        showNormalWindow();
    }
}

void FramelessWindow::setFullScreen()
{
    setFullScreen(true);
}

void FramelessWindow::reloadGeometry(bool updatePosition)
{
    // Cleared first, so the resize and move events from the calls below store geometry again.
    m_maximized = false;
    showNormal();
    show();
    const QRect rect = storedGeometry();
    // storedGeometry falls back to the current geometry when nothing valid is stored. Without
    // updatePosition only the size is applied.
    if (updatePosition)
        setGeometry(rect);
    else
        resize(rect.width(), rect.height());
}

void FramelessWindow::reloadGeometry()
{
    reloadGeometry(false);
}

void FramelessWindow::saveGeometrySettings(QRect rect)
{
    // While maximised the screen-filling rectangle is not stored, so returning to normal brings
    // back the last normal geometry.
    if (m_maximized)
        return;
    if (QSettings* settings = applicationSettings())
        settings->setValue(QLatin1String(geometryKey), rect);
}

bool FramelessWindow::isMaximizedWindow() const
{
    return m_maximized;
}

void FramelessWindow::showMaximizedWindow()
{
    m_maximized = true;
    showMaximized();
    // After showMaximized, the geometry is set explicitly to the primary screen's available area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}

void FramelessWindow::showNormalWindow()
{
    reloadGeometry(true);
}

bool FramelessWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every window-state change of the content is consumed here. A content that becomes maximised
    // maximises the whole window instead.
    if (watched == m_contentWidget && event->type() == QEvent::WindowStateChange) {
        if (m_contentWidget->isMaximized())
            showMaximized();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FramelessWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    const QPoint position = event->pos();
    // Positions with x or y at zero or below are not stored. Otherwise the stored rectangle keeps
    // its size and takes the new corner: a move to 120,80 with 50,50 800 by 600 stored gives
    // 120,80 800 by 600.
    if (position.x() <= 0 || position.y() <= 0)
        return;
    QRect rect = storedGeometry();
    rect.moveTopLeft(position);
    emit updateGeometrySettings(rect);
}

void FramelessWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_maximized || !isVisible())
        return;
    QPoint topLeft = pos();
    // A corner at or beyond the top or left screen edge is replaced by the stored corner; the
    // event's new size is kept.
    if (topLeft.x() <= 0 || topLeft.y() <= 0)
        topLeft = storedGeometry().topLeft();
    emit updateGeometrySettings(QRect(topLeft, event->size()));
}

void FramelessWindow::closeEvent(QCloseEvent* event)
{
    // The content decides (it may hold unsaved work); a content that was
    // closed already is not asked again.
    if (m_contentWidget && !m_contentWidget->isHidden() && !m_contentWidget->close()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QRect FramelessWindow::storedGeometry() const
{
    const QSettings* settings = applicationSettings();
    if (!settings)
        return geometry();
    // A missing or invalid stored value falls back to the current geometry.
    const QRect stored = settings->value(QLatin1String(geometryKey), geometry()).toRect();
    return stored.isValid() ? stored : geometry();
}

} // namespace vrn
