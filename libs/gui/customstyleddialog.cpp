/*
 * Gives dialogs a title bar drawn by the current style instead of the native frame, and keeps each
 * dialog's geometry in the application settings. With the drawn bar, a FramelessWindowHelper keeps
 * the logical window flags, and initStyleOptionTitleBar builds the one style option that painting,
 * hit-testing and button clipping all share. A press arms a bar button in m_buttonDown, and the
 * release fires the matching signal only when it lands on that same button. Those signals are
 * connected to close, showNormal, showMinimized and showMaximized. Geometry is read back in
 * setVisible at each show and written in the destructor.
 */
#include "customstyleddialog.h"

#include "framelesswindowhelper.h"

#include "applicationsettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionDockWidget>
#include <QStyleOptionTitleBar>

namespace vrn {

namespace {

// The per-dialog settings group is this prefix joined with the object name, so dialogs that share
// an object name also share one stored geometry.
const QString geometryGroupPrefix = QStringLiteral("dialogs/");
const char* const geometryKey = "geometry";
// Width of the band along the left, top and right edges that lies outside innerRect. When the
// style reports no title bar border, presses and releases in that band are ignored instead of
// being treated as bar clicks.
const int innerMargin = 5;
const int titleTextIndent = 4;
// Either hint puts the minimise or restore button on the bar.
const Qt::WindowFlags minOrMaxHints = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// The double click on the system-menu icon: the dialog clicked last and when.
QElapsedTimer& systemMenuClickTimer()
{
    static QElapsedTimer timer;
    return timer;
}

QPointer<CustomStyledDialog>& lastSystemMenuDialog()
{
    // A QPointer becomes null when its dialog is destroyed, so a stale entry never matches a later
    // dialog at the same address.
    static QPointer<CustomStyledDialog> dialog;
    return dialog;
}

} // namespace

CustomStyledDialog::CustomStyledDialog(QWidget* parent, bool customTitleBar)
    : QDialog(parent, Qt::Dialog)
    , m_customTitleBar(customTitleBar)
{
    // Without the drawn bar the dialog keeps the native frame, and the mouse and paint handlers
    // below defer to QWidget.
    if (customTitleBar)
        showCustomTitleBar();
}

CustomStyledDialog::~CustomStyledDialog()
{
    // Removes the helper as an event filter on the dialog before teardown goes on.
    if (m_helper)
        removeEventFilter(m_helper);
    // Saving here stores the geometry the dialog had when it was destroyed, not when it was last
    // hidden. Without an application settings object nothing is stored.
    saveGeometrySettings();
}

void CustomStyledDialog::saveGeometrySettings()
{
    QSettings* settings = applicationSettings();
    if (!settings)
        return;
    settings->beginGroup(geometryGroupPrefix + objectName());
    settings->setValue(QLatin1String(geometryKey), saveGeometry());
    settings->endGroup();
}

void CustomStyledDialog::showCustomTitleBar()
{
    m_customTitleBar = true;
    // A second call returns here, so the margins and size are not grown twice and the signals are
    // not connected twice.
    if (m_helper)
        return;
    setAttribute(Qt::WA_TranslucentBackground);
    // The dialog owns its helper, so the helper never outlives it.
    m_helper = new FramelessWindowHelper(this);
    m_helper->activateOn(this);
    m_helper->setBorderWidth(5);
    m_helper->setWidgetMovable(true);
    setWindowIcon(QApplication::windowIcon());

    // The bar now takes room inside the dialog that the native frame took
    // outside it: the dialog grows by its height (within its maximum size)
    // so that its contents keep their size.
    QStyleOptionTitleBar option;
    initStyleOptionTitleBar(&option);
    // With a style bar height of 24, a 400 by 300 dialog becomes 400 by 324 and its layout starts
    // 24 pixels down.
    const int barHeight = int(titleBarHeight(&option));
    setContentsMargins(0, barHeight, 0, 0);
    resize(width(), height() + barHeight);

    // The bar's buttons only emit signals. These connections turn close, restore, minimise and
    // maximise into the matching QWidget slots.
    connect(this, SIGNAL(doClose()), this, SLOT(close()));
    connect(this, SIGNAL(doNormal()), this, SLOT(showNormal()));
    connect(this, SIGNAL(doMinimize()), this, SLOT(showMinimized()));
    connect(this, SIGNAL(doMaximize()), this, SLOT(showMaximized()));
}

bool CustomStyledDialog::hasCustomTitlebar() const
{
    return m_customTitleBar;
}

Qt::WindowFlags CustomStyledDialog::windowFlags() const
{
    // With the helper the real flags are frameless, so the logical flags come from the helper. The
    // const_cast is there because the helper takes a non-const widget.
    if (m_helper)
        return m_helper->windowFlags(const_cast<CustomStyledDialog*>(this));
    return QWidget::windowFlags();
}

void CustomStyledDialog::setWindowFlags(Qt::WindowFlags type)
{
    if (m_helper) {
        // The helper records the logical flags, and the repaint lets the bar show the new set of
        // buttons.
        m_helper->setWindowFlags(this, type);
        update();
    } else {
        QWidget::setWindowFlags(type);
    }
}

void CustomStyledDialog::setVisible(bool visible)
{
    // The stored geometry is applied after QDialog::setVisible at every show, overriding a
    // position set before showing. With no valid stored value, the dialog keeps its own geometry.
    QDialog::setVisible(visible);
    if (!visible)
        return;
    QSettings* settings = applicationSettings();
    if (!settings)
        return;
    settings->beginGroup(geometryGroupPrefix + objectName());
    const QVariant stored = settings->value(QLatin1String(geometryKey));
    settings->endGroup();
    if (stored.isValid())
        restoreGeometry(stored.toByteArray());
}

qreal CustomStyledDialog::titleBarHeight(QStyleOptionTitleBar* option) const
{
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, option, nullptr);
}

void CustomStyledDialog::initStyleOptionTitleBar(QStyleOptionTitleBar* option)
{
    option->initFrom(this);
    // Only the height is set here; the width comes from the dialog's rect through initFrom.
    option->rect.setHeight(int(titleBarHeight(option)));

    const Qt::WindowFlags flags = windowFlags();
    // The system-menu hint is always added, so buttonPath always includes the icon and the close
    // button for this option.
    option->titleBarFlags = flags | Qt::WindowSystemMenuHint;

    const bool minimized = isMinimized();
    // System menu, close and label are always listed. The minimise slot becomes a restore button
    // while minimised, and the maximise button is listed only when the dialog is already
    // maximised.
    QStyle::SubControls controls = QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton
        | QStyle::SC_TitleBarLabel;
    if (flags & Qt::WindowShadeButtonHint)
        controls |= minimized ? QStyle::SC_TitleBarUnshadeButton : QStyle::SC_TitleBarShadeButton;
    if (flags & minOrMaxHints)
        controls |= minimized ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarMinButton;
    if ((flags & Qt::WindowMaximizeButtonHint) && isMaximized())
        controls |= QStyle::SC_TitleBarMaxButton;
    option->subControls = controls;
    // The sub-control under the mouse, tracked in mouseMoveEvent, is drawn as the active one.
    option->activeSubControls = QStyle::SubControls(m_hoveredControl);

    if (isActiveWindow()) {
        option->state |= QStyle::State_Active;
        option->titleBarState = int(QStyle::State_Active) | Qt::WindowActive;
    } else {
        option->state &= ~QStyle::State_Active;
        option->titleBarState = 0;
    }

    const QRect labelRect = style()->subControlRect(QStyle::CC_TitleBar, option, QStyle::SC_TitleBarLabel, this);
    // The title is elided with the workspace title bar font to the width of the style's label
    // rectangle for this option, so a long title ends in an ellipsis.
    const QFontMetrics metrics(QApplication::font("QWorkspaceTitleBar"));
    option->text = metrics.elidedText(windowTitle(), Qt::ElideRight, labelRect.width());

    const QIcon appIcon = QApplication::windowIcon();
    // A pixmap of the application icon at most 64 by 64, in normal off state, fills the
    // system-menu slot.
    option->icon = QIcon(appIcon.pixmap(appIcon.actualSize(QSize(64, 64)), QIcon::Normal, QIcon::Off));
}

QPainterPath CustomStyledDialog::buttonPath(QStyleOptionTitleBar* option) const
{
    // The union of the button rectangles. paintEvent clips the style's full title bar drawing to
    // it, so only the buttons come from CC_TitleBar while the background and text are drawn
    // separately.
    QPainterPath path;
    auto add = [&](QStyle::SubControl control) {
        path.addRect(style()->subControlRect(QStyle::CC_TitleBar, option, control, this));
    };
    const Qt::WindowFlags flags = option->titleBarFlags;
    const bool minimized = isMinimized();
    if (flags & Qt::WindowSystemMenuHint) {
        add(QStyle::SC_TitleBarSysMenu);
        add(QStyle::SC_TitleBarCloseButton);
    }
    if (flags & Qt::WindowShadeButtonHint)
        add(minimized ? QStyle::SC_TitleBarUnshadeButton : QStyle::SC_TitleBarShadeButton);
    if (flags & minOrMaxHints)
        add(minimized ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarMinButton);
    if ((flags & Qt::WindowMaximizeButtonHint) && isMaximized())
        add(QStyle::SC_TitleBarMaxButton);
    return path;
}

QRect CustomStyledDialog::innerRect() const
{
    // The dialog rect inset by innerMargin on the left, top and right, with the bottom not inset.
    // For a 400 by 300 dialog that spans x 5 to 394 and y 5 to 299.
    return rect().adjusted(innerMargin, innerMargin, -innerMargin, 0);
}

bool CustomStyledDialog::hasNoBorder() const
{
    return style()->styleHint(QStyle::SH_TitleBar_NoBorder, nullptr, this) != 0;
}

int CustomStyledDialog::subControlAt(const QPoint& position)
{
    QStyleOptionTitleBar option;
    initStyleOptionTitleBar(&option);
    // A fresh option is built for each hit test, so it uses the current flags, state, size and
    // hover.
    return style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, position, this);
}

void CustomStyledDialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_customTitleBar) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Any other mouse button also cancels a pending press, so the later release is ignored.
    if (event->button() != Qt::LeftButton) {
        m_pressed = false;
        return;
    }
    if (hasNoBorder() && !innerRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    m_pressed = true;
    const int control = subControlAt(event->pos());
    const Qt::WindowFlags flags = windowFlags();
    switch (control) {
    case QStyle::SC_TitleBarSysMenu:
        if (flags & Qt::WindowSystemMenuHint) {
            // The icon arms no button, so the release that follows fires nothing.
            m_buttonDown = QStyle::SC_None;
            QElapsedTimer& timer = systemMenuClickTimer();
            QPointer<CustomStyledDialog>& last = lastSystemMenuDialog();
            // A second press on the same dialog within the interval closes it. Clearing the shared
            // pointer means a third click starts over.
            if (last == this && timer.isValid() && timer.elapsed() <= QApplication::doubleClickInterval()) {
                last = nullptr;
                emit doClose();
                return;
            }
            // A first click asks for the operation menu and starts the double-click timer.
            emit showOperationMenu();
            timer.start();
            last = this;
        }
        break;
    case QStyle::SC_TitleBarMinButton:
        if (flags & Qt::WindowMinimizeButtonHint)
            m_buttonDown = control;
        break;
    case QStyle::SC_TitleBarMaxButton:
        if (flags & Qt::WindowMaximizeButtonHint)
            m_buttonDown = control;
        break;
    case QStyle::SC_TitleBarCloseButton:
        if (flags & Qt::WindowSystemMenuHint)
            m_buttonDown = control;
        break;
    case QStyle::SC_TitleBarShadeButton:
    case QStyle::SC_TitleBarUnshadeButton:
        if (flags & Qt::WindowShadeButtonHint)
            m_buttonDown = control;
        break;
    case QStyle::SC_TitleBarNormalButton:
    // The label is armed even though releasing on it fires nothing. While it is armed,
    // mouseMoveEvent accepts the moves.
    case QStyle::SC_TitleBarLabel:
        m_buttonDown = control;
        break;
    default:
        break;
    }
    update();
}

void CustomStyledDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_customTitleBar) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Moves are ignored unless the press armed the label.
    event->ignore();
    // A left-button drag in the border band with no press on the dialog leaves the hover state
    // unchanged.
    if ((event->buttons() & Qt::LeftButton) && hasNoBorder() && !innerRect().contains(event->pos()) && !m_pressed)
        return;
    const int control = subControlAt(event->pos());
    if (control != m_hoveredControl) {
        m_hoveredControl = control;
        update();
    }
    if (m_buttonDown == QStyle::SC_TitleBarLabel)
        event->accept();
}

void CustomStyledDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_customTitleBar) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    if (hasNoBorder() && !innerRect().contains(event->pos())) {
        event->ignore();
        // Releasing in the border band disarms any button.
        m_buttonDown = QStyle::SC_None;
        m_pressed = false;
        return;
    }
    event->accept();
    const int control = subControlAt(event->pos());
    update();
    m_pressed = false;
    // A button fires only when press and release hit the same sub-control. For example, press on
    // close, slide to maximise and release: armed is close while control is maximise, so nothing
    // fires. The armed button is cleared before any signal is emitted.
    const int armed = m_buttonDown;
    m_buttonDown = QStyle::SC_None;
    if (control != armed)
        return;

    const Qt::WindowFlags flags = windowFlags();
    switch (control) {
    case QStyle::SC_TitleBarCloseButton:
        if (flags & Qt::WindowSystemMenuHint)
            emit doClose();
        break;
    case QStyle::SC_TitleBarMinButton:
        if (flags & Qt::WindowMinimizeButtonHint) {
            // The minimise button restores a window that is already minimised and minimises it
            // otherwise. The maximise button below toggles the same way.
            if (isWindow() && isMinimized())
                emit doNormal();
            else
                emit doMinimize();
        }
        break;
    case QStyle::SC_TitleBarMaxButton:
        if (flags & Qt::WindowMaximizeButtonHint) {
            if (isWindow() && isMaximized())
                emit doNormal();
            else
                emit doMaximize();
        }
        break;
    case QStyle::SC_TitleBarNormalButton:
        if (flags & minOrMaxHints)
            emit doNormal();
        break;
    case QStyle::SC_TitleBarShadeButton:
    case QStyle::SC_TitleBarUnshadeButton:
        if (flags & Qt::WindowShadeButtonHint)
            emit doShade();
        break;
    default:
        break;
    }
}

void CustomStyledDialog::paintEvent(QPaintEvent* event)
{
    if (!m_customTitleBar) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionTitleBar option;
    initStyleOptionTitleBar(&option);
    // The height is taken from the style with this widget as context. The option's bar state is
    // then replaced by the real window state for drawing.
    const int height = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    option.titleBarState = int(windowState());

    // The bar's background across the whole width; the title goes into the
    // label area, so that the system-menu icon never covers it.
    QStyleOptionDockWidget dock;
    dock.initFrom(this);
    // The dock title rectangle runs from one pixel left of the dialog to its full width and down
    // to the bar's last row. Close, move and float are switched off for this drawing.
    dock.rect = QRect(QPoint(-1, 0), QPoint(width(), height - 1));
    dock.closable = false;
    dock.movable = false;
    dock.floatable = false;
    style()->drawControl(QStyle::CE_DockWidgetTitle, &dock, &painter, this);
    const QRect labelRect = style()
                                ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, this)
                                .adjusted(titleTextIndent, 0, 0, 0);
    style()->drawItemText(&painter, labelRect, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), option.text,
                          QPalette::WindowText);

    painter.save();
    // Clipping to the button rectangles lets the style's full title bar paint only its buttons
    // over the dock title background.
    painter.setClipPath(buttonPath(&option));
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
    painter.restore();

    // Re-applied at every paint, so the contents stay below the bar at the style's current height.
    setContentsMargins(0, height, 0, 0);

    // Everything below the bar gets the window brush and then the style's widget primitive.
    const QRect body(QPoint(0, height), rect().bottomRight());
    painter.fillRect(body, palette().brush(QPalette::Window));
    QStyleOption widgetOption;
    widgetOption.initFrom(this);
    widgetOption.rect = body;
    style()->drawPrimitive(QStyle::PE_Widget, &widgetOption, &painter, this);
}

} // namespace vrn
