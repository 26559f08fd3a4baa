/*
 * Gives frameless widgets the moving and resizing their native frame used to provide, by filtering
 * their mouse and hover events. activateOn() replaces a widget's flags with frameless ones, turns
 * on mouse tracking and hover events, and stores one FramelessWidgetRecord per widget in a hash.
 * eventFilter() sends each press, release, move, leave and hover to that record. Every record
 * reads the helper's single Settings object by reference, so a setter applies to all served
 * widgets at once, and all records share the file-wide edge band width. Where a press lands
 * decides whether the moves that follow drag the widget or one of its edges.
 */
#include "framelesswindowhelper.h"

#include "framelessedgetest.h"
#include "framelesswindow.h"

#include <QEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QRubberBand>

namespace vrn {

namespace {

// Width of the edge band in pixels for every press and hover test. It sits at file scope, so all
// helpers share it, and only setBorderWidth() changes it.
int g_borderWidth = 5;

} // namespace

// What the helper keeps for one served widget.
class FramelessWidgetRecord
{
public:
    FramelessWidgetRecord(const FramelessWindowHelper::Settings& settings, QWidget* widget)
        : settings(settings)
        , widget(widget)
    {
    }

    ~FramelessWidgetRecord() { delete rubberBand; }

    // Creates the band when moving or resizing asks for one and deletes it when neither does.
    // updateRubberBands() calls this again after either rubber band setting changes.
    void updateRubberBand()
    {
        if (settings.rubberBandOnMove || settings.rubberBandOnResize) {
            if (!rubberBand)
                rubberBand = new QRubberBand(QRubberBand::Rectangle);
        } else {
            delete rubberBand;
            rubberBand = nullptr;
        }
    }

    void press(QMouseEvent* event);
    void release(QMouseEvent* event);
    void move(QMouseEvent* event);
    void resize(const QPoint& globalPos);
    void updateCursor(const QPoint& globalPos);
    void leave();

    // A reference to the helper's settings, not a copy: changes made through the helper's setters
    // reach this record at once, so the record must not outlive the helper.
    const FramelessWindowHelper::Settings& settings;
    QRubberBand* rubberBand = nullptr;
    bool pressed = false;
    QWidget* widget;
    // The pointer's offset from the frame's top-left at the press. A move places the frame at
    // pointer minus offset, so the grabbed point stays under the pointer.
    QPoint dragOffset;
    // The edges the press landed on. They stay fixed for the whole drag, so leaving the band while
    // dragging keeps resizing the same edge.
    FramelessEdgeTest pressEdges;
    FramelessEdgeTest hoverEdges;
    bool cursorSet = false;
    Qt::WindowFlags savedFlags;
    QMetaObject::Connection destroyedConnection;
};

void FramelessWidgetRecord::press(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed = true;
    const QRect rect = widget->frameGeometry();
    // Classifies the press point against the frame's edges using the shared band width. For a
    // top-level widget, frameGeometry() is in screen coordinates, like globalPos().
    pressEdges.update(event->globalPos(), rect, g_borderWidth);
    dragOffset = event->globalPos() - rect.topLeft();
    if (rubberBand) {
        const bool useBand = pressEdges.onEdges ? settings.rubberBandOnResize : settings.rubberBandOnMove;
        if (useBand) {
            rubberBand->setGeometry(rect);
            rubberBand->show();
        }
    }
}

void FramelessWidgetRecord::release(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed = false;
    pressEdges.reset();
    // With a visible band the widget has not changed yet; the band's final rectangle is applied to
    // it in one step.
    if (rubberBand && rubberBand->isVisible()) {
        rubberBand->hide();
        widget->setGeometry(rubberBand->geometry());
    }
}

void FramelessWidgetRecord::move(QMouseEvent* event)
{
    if (pressed) {
        if (settings.resizable && pressEdges.onEdges) {
            resize(event->globalPos());
        } else if (settings.movable) {
            const QPoint topLeft = event->globalPos() - dragOffset;
            if (settings.rubberBandOnMove && rubberBand)
                rubberBand->move(topLeft);
            else
                widget->move(topLeft);
        }
    } else if (settings.resizable) {
        updateCursor(event->globalPos());
    }
}

void FramelessWidgetRecord::resize(const QPoint& globalPos)
{
    // With a resize band the new rectangle is built from the band's current geometry, so each move
    // continues from the last band state while the widget stays as it is.
    const bool onBand = settings.rubberBandOnResize && rubberBand;
    const QRect start = onBand ? rubberBand->geometry() : widget->frameGeometry();
    int left = start.left();
    int top = start.top();
    int right = start.right();
    int bottom = start.bottom();

    // Corners are tested before single sides. Only the dragged sides take the pointer coordinate;
    // the other sides keep their start values.
    if (pressEdges.topLeft) {
        left = globalPos.x();
        top = globalPos.y();
    } else if (pressEdges.bottomLeft) {
        left = globalPos.x();
        bottom = globalPos.y();
    } else if (pressEdges.topRight) {
        right = globalPos.x();
        top = globalPos.y();
    } else if (pressEdges.bottomRight) {
        right = globalPos.x();
        bottom = globalPos.y();
    } else if (pressEdges.left) {
        left = globalPos.x();
    } else if (pressEdges.right) {
        right = globalPos.x();
    } else if (pressEdges.top) {
        top = globalPos.y();
    } else if (pressEdges.bottom) {
        bottom = globalPos.y();
    }

    if (right < left || bottom < top)
        return;

    // right() and bottom() are inclusive, hence the +1. Below the minimum, the side that moved
    // goes back to its start instead of stopping at the minimum. Example: start left 100, right
    // 499, minimum width 300; dragging left to 250 gives width 250, so left returns to 100 and the
    // width stays 400. When left did not move, right returns instead.
    const QSize minimum = widget->minimumSize();
    if (right - left + 1 < minimum.width()) {
        if (left == start.left())
            right = start.right();
        else
            left = start.left();
    }
    if (bottom - top + 1 < minimum.height()) {
        if (top == start.top())
            bottom = start.bottom();
        else
            top = start.top();
    }

    const QRect result(QPoint(left, top), QPoint(right, bottom));
    if (onBand)
        rubberBand->setGeometry(result);
    else
        widget->setGeometry(result);
}

void FramelessWidgetRecord::updateCursor(const QPoint& globalPos)
{
    const FramelessWindow* frameless = qobject_cast<const FramelessWindow*>(widget);
    // No resize cursor is shown while the widget is full screen, maximised by Qt, or in
    // FramelessWindow's own maximised state.
    if (widget->isFullScreen() || widget->isMaximized() || (frameless && frameless->isMaximizedWindow())) {
        if (cursorSet)
            widget->unsetCursor();
        return;
    }

    hoverEdges.update(globalPos, widget->frameGeometry(), g_borderWidth);
    if (hoverEdges.topLeft || hoverEdges.bottomRight) {
        widget->setCursor(Qt::SizeFDiagCursor);
    } else if (hoverEdges.topRight || hoverEdges.bottomLeft) {
        widget->setCursor(Qt::SizeBDiagCursor);
    } else if (hoverEdges.left || hoverEdges.right) {
        widget->setCursor(Qt::SizeHorCursor);
    } else if (hoverEdges.top || hoverEdges.bottom) {
        widget->setCursor(Qt::SizeVerCursor);
    } else {
        if (cursorSet) {
            widget->unsetCursor();
            cursorSet = false;
        }
        return;
    }
    cursorSet = true;
}

void FramelessWidgetRecord::leave()
{
    // While a button is held the cursor is kept, so the resize arrow stays when a drag runs
    // outside the widget.
    if (!pressed)
        widget->unsetCursor();
}

FramelessWindowHelper::FramelessWindowHelper(QObject* parent)
    : QObject(parent)
{
}

FramelessWindowHelper::~FramelessWindowHelper()
{
    // Works on a copy, because removeFrom() takes each record out of the hash being walked. Every
    // served widget gets its own flags back before the helper is gone.
    const QList<FramelessWidgetRecord*> records = m_records.values();
    for (FramelessWidgetRecord* record : records)
        removeFrom(record->widget);
}

void FramelessWindowHelper::activateOn(QWidget* widget)
{
    // Null and already served widgets are ignored, so a second call cannot overwrite the saved
    // flags with the frameless ones.
    if (!widget || m_records.contains(widget))
        return;

    auto* record = new FramelessWidgetRecord(m_settings, widget);
    record->savedFlags = widget->windowFlags();
    const bool visible = widget->isVisible();
    widget->setAttribute(Qt::WA_MouseTracking, true);
    // Only the window-type bits (Window, Dialog) survive, joined with the frameless hints; all
    // other hints stay off until removeFrom() restores the saved set.
    widget->setWindowFlags((record->savedFlags & (Qt::Window | Qt::Dialog)) | Qt::CustomizeWindowHint
                           | Qt::FramelessWindowHint);
    widget->setAttribute(Qt::WA_Hover, true);
    record->updateRubberBand();
    // Changing window flags hides the widget in Qt, so its earlier visibility is restored.
    widget->setVisible(visible);

    m_records.insert(widget, record);
    widget->installEventFilter(this);
    // destroyed() arrives while the widget is being torn down, so forget() only drops the record
    // and never calls into the widget.
    record->destroyedConnection
        = QObject::connect(widget, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
}

void FramelessWindowHelper::removeFrom(QWidget* widget)
{
    FramelessWidgetRecord* record = m_records.take(widget);
    if (!record)
        return;
    QObject::disconnect(record->destroyedConnection);
    widget->removeEventFilter(this);
    const bool visible = widget->isVisible();
    widget->setAttribute(Qt::WA_MouseTracking, false);
    widget->setWindowFlags(record->savedFlags);
    widget->setAttribute(Qt::WA_Hover, false);
    widget->setVisible(visible);
    delete record;
}

void FramelessWindowHelper::forget(QObject* widget)
{
    // The widget is being destroyed: drop its record without touching it.
    delete m_records.take(widget);
}

void FramelessWindowHelper::setWidgetMovable(bool movable)
{
    m_settings.movable = movable;
}

bool FramelessWindowHelper::isWidgetMovable() const
{
    return m_settings.movable;
}

void FramelessWindowHelper::setWidgetResizable(bool resizable)
{
    m_settings.resizable = resizable;
}

bool FramelessWindowHelper::isWidgetResizable() const
{
    return m_settings.resizable;
}

void FramelessWindowHelper::useRubberBandOnMove(bool use)
{
    m_settings.rubberBandOnMove = use;
    updateRubberBands();
}

bool FramelessWindowHelper::isUsingRubberBandOnMove() const
{
    return m_settings.rubberBandOnMove;
}

void FramelessWindowHelper::useRubberBandOnResize(bool use)
{
    m_settings.rubberBandOnResize = use;
    updateRubberBands();
}

bool FramelessWindowHelper::isUsingRubberBandOnResisze() const
{
    return m_settings.rubberBandOnResize;
}

void FramelessWindowHelper::setBorderWidth(int width)
{
    if (width >= 0)
        g_borderWidth = width;
}

int FramelessWindowHelper::borderWidth() const
{
    return g_borderWidth;
}

Qt::WindowFlags FramelessWindowHelper::windowFlags(QWidget* widget) const
{
    // A served widget reports its saved flags, not the frameless ones it really has. An unserved
    // widget reports its real flags, and null reports none.
    if (const FramelessWidgetRecord* record = m_records.value(widget))
        return record->savedFlags;
    return widget ? widget->windowFlags() : Qt::WindowFlags();
}

void FramelessWindowHelper::setWindowFlags(QWidget* widget, Qt::WindowFlags flags)
{
    // Does nothing for an unserved widget. For a served one it changes only what removeFrom() will
    // restore, not the current flags.
    if (FramelessWidgetRecord* record = m_records.value(widget))
        record->savedFlags = flags;
}

void FramelessWindowHelper::updateRubberBands()
{
    for (FramelessWidgetRecord* record : qAsConst(m_records))
        record->updateRubberBand();
}

bool FramelessWindowHelper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::HoverMove:
        break;
    default:
        return false;
    }
    FramelessWidgetRecord* record = m_records.value(watched);
    if (!record)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        record->press(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        record->release(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        record->move(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Leave:
        record->leave();
        break;
    case QEvent::HoverMove:
        if (m_settings.resizable)
            record->updateCursor(record->widget->mapToGlobal(static_cast<QHoverEvent*>(event)->pos()));
        break;
    default:
        break;
    }
    // Never consumes an event, so the widget and its children still receive every press, move and
    // release.
    return false;
}

} // namespace vrn
