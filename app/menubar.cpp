/*
 * Turns the menu bar into the drag and maximise area of a frameless host window. A left press on
 * empty bar space stores the grab point and sets the dragging flag, each move then shifts the
 * host, and a left release clears the flag. A maximised host is first restored through
 * switchToWindow, and a drag that pushes the host above y = 0 emits toggleFullScreen(true) and
 * stops dragging.
 */
#include "menubar.h"

#include "windowcontrols.h"

#include "framelesswindow.h"

#include <QLabel>
#include <QMouseEvent>

MenuBar::MenuBar(QWidget* parent)
    : QMenuBar(parent)
    , m_iconLabel(new QLabel)
{
    setObjectName(QStringLiteral("MenuBar"));
    setMouseTracking(false);

    auto* controls = new WindowControls;
    setCornerWidget(controls, Qt::TopRightCorner);
    connect(controls, &WindowControls::toggleFullScreen, this, &MenuBar::toggleFullScreen);

    m_iconLabel->setFixedSize(32, 24);
    setCornerWidget(m_iconLabel, Qt::TopLeftCorner);

    setContextMenuPolicy(Qt::NoContextMenu);
}

MenuBar::~MenuBar() = default;

void MenuBar::setCornerIcon(const QIcon& icon)
{
    m_iconLabel->setPixmap(icon.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off));
}

void MenuBar::mousePressEvent(QMouseEvent* event)
{
    QMenuBar::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Presses on a menu entry or in the top three pixel rows start no drag; the base handler above
    // has already dealt with the menus.
    if (actionAt(event->pos()) || event->pos().y() <= 3)
        return;
    m_pressPos = event->pos();
    m_dragging = true;

    // A drag that starts on a maximised window first brings it back to its
    // normal size, keeping the grab point at the same relative place.
    auto* host = qobject_cast<vrn::FramelessWindow*>(window());
    if (!host || !host->isMaximizedWindow())
        return;
    // Host signals stay blocked while it is restored and moved, then return to their earlier
    // state. Example: grabbed at x 960 of a 1920-wide maximised host that restores to 1000 wide,
    // the grab point becomes x 500.
    const bool blocked = host->blockSignals(true);
    const int maximizedWidth = host->width();
    emit switchToWindow();
    const int normalWidth = host->width();
    if (maximizedWidth > 0)
        m_pressPos.setX(normalWidth * m_pressPos.x() / maximizedWidth);
    host->move(event->globalPos() - m_pressPos - mapTo(host, QPoint(0, 0)));
    host->blockSignals(blocked);
}

void MenuBar::mouseMoveEvent(QMouseEvent* event)
{
    QMenuBar::mouseMoveEvent(event);
    if (m_dragging) {
        // The bar sits inside the host's frame: its offset keeps the grab
        // point under the cursor.
        QWidget* host = window();
        host->move(event->globalPos() - m_pressPos - mapTo(host, QPoint(0, 0)));
        if (host->y() < 0) {
            const bool blocked = host->blockSignals(true);
            emit toggleFullScreen(true);
            m_dragging = false;
            host->blockSignals(blocked);
        }
    }
    event->accept();
}

void MenuBar::mouseReleaseEvent(QMouseEvent* event)
{
    QMenuBar::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void MenuBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Asks for maximised when the host is not, otherwise for the normal state; the base handler is
    // not called here.
    if (event->button() == Qt::LeftButton)
        emit toggleFullScreen(window()->windowState() != Qt::WindowMaximized);
}
