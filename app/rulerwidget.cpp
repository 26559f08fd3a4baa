/*
 * Paints a ruler beside the image: ticks spaced in ruler units scaled by zoom, counted out from an
 * origin in widget pixels, labels on the longest ticks and an optional line at the cursor.
 * paintEvent draws three spacings through drawTickGroup, which asks tickRuns for positions and
 * labels.
 */
#include "rulerwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// One run of ticks from `from` towards `to` (either direction), labelled from
// firstIndex on.
void appendRun(QVector<RulerWidget::Tick>& ticks, qreal from, qreal to, qreal step, int firstIndex)
{
    // Labels count whole steps from the origin times the truncated step: step 25 labels 0, 25, 50,
    // step 37.5 labels 0, 37, 74. The loop includes the end point and runs downwards for a
    // negative step.
    const int labelStep = int(std::trunc(step));
    int index = firstIndex;
    for (qreal p = from; step > 0 ? p <= to : p >= to; p += step)
        ticks.append({p, index++ * labelStep});
}

} // namespace

QVector<RulerWidget::Tick> RulerWidget::tickRuns(qreal origin, qreal length, qreal step)
{
    QVector<Tick> ticks;
    // A zero or negative step would loop forever, so such steps, and non-finite origins, yield no
    // ticks.
    if (!std::isfinite(step) || step <= 0 || !std::isfinite(origin))
        return ticks;
    const qreal start = 0;
    const qreal end = length;
    // An origin inside the ruler runs both ways from it with index 0, so the origin tick is listed
    // twice.
    if (origin >= start && origin <= end) {
        appendRun(ticks, origin, end, step, 0);
        appendRun(ticks, origin, start, -step, 0);
    } else if (origin < start) {
        // Left of the ruler the run starts at the last tick before 0 and keeps its count: origin
        // -60, step 25 gives n 2 and ticks at -10, 15, 40 labelled 50, 75, 100.
        const int n = int(std::trunc((start - origin) / step));
        appendRun(ticks, origin + n * step, end, step, n);
    } else {
        // Mirrored on the right: length 200, origin 260, step 25 give ticks at 210, 185 labelled
        // 50, 75.
        const int n = int(std::trunc((origin - end) / step));
        appendRun(ticks, origin - n * step, start, -step, n);
    }
    return ticks;
}

RulerWidget::RulerWidget(RulerType type, QWidget* parent)
    : QWidget(parent)
    , m_rulerType(type)
{
    // Tracking delivers move events without a pressed button, so the cursor mark follows the
    // pointer.
    setMouseTracking(true);
    QFont rulerFont = font();
    rulerFont.setPixelSize(8);
    setFont(rulerFont);
}

QSize RulerWidget::minimumSizeHint() const
{
    return QSize(20, 20);
}

void RulerWidget::setOrigin(qreal origin)
{
    if (m_origin != origin) {
        m_origin = origin;
        update();
    }
}

void RulerWidget::setRulerUnit(qreal rulerUnit)
{
    if (m_rulerUnit != rulerUnit) {
        m_rulerUnit = rulerUnit;
        update();
    }
}

void RulerWidget::setRulerZoom(qreal rulerZoom)
{
    if (m_rulerZoom != rulerZoom) {
        m_rulerZoom = rulerZoom;
        update();
    }
}

void RulerWidget::setCursorPos(QPoint cursorPos)
{
    m_cursorPos = mapFromGlobal(cursorPos) + QPoint(20, 20);
    update();
}

void RulerWidget::setMouseTrack(bool track)
{
    if (m_mouseTrack != track) {
        m_mouseTrack = track;
        update();
    }
}

void RulerWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_cursorPos = event->pos();
    update();
    QWidget::mouseMoveEvent(event);
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::HighQualityAntialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    const QRect bounds(0, 0, width(), height());
    painter.fillRect(bounds, palette().brush(QPalette::Window));

    const qreal thickness = m_rulerType == Horizontal ? height() : width();
    // Wider spacings start nearer the outer edge, so their ticks are longer: half the thickness
    // for 25, a quarter for 50, the full thickness for 100, the only labelled group.
    drawTickGroup(&painter, 25, 0.5 * thickness);
    drawTickGroup(&painter, 50, 0.25 * thickness);
    m_drawText = true;
    drawTickGroup(&painter, 100, 0);
    m_drawText = false;

    painter.setOpacity(0.4);
    drawCursorMark(&painter);
    painter.setOpacity(1.0);

    // The edge that faces the image.
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (m_rulerType == Horizontal)
        painter.drawLine(QPointF(0, height()), QPointF(width(), height()));
    else
        painter.drawLine(QPointF(width(), 0), QPointF(width(), height()));
}

void RulerWidget::drawTickGroup(QPainter* painter, qreal spacing, qreal startOffset)
{
    // Example: unit 1 and zoom 2 put the 25 group every 50 pixels.
    const qreal step = spacing * m_rulerUnit * m_rulerZoom;
    const qreal length = m_rulerType == Horizontal ? width() : height();
    drawTicks(painter, tickRuns(m_origin, length, step), startOffset);
}

// Every tick ends at the edge facing the image; labels stand right of their
// tick near the top (horizontal) or just above it at the left edge (vertical).
void RulerWidget::drawTicks(QPainter* painter, const QVector<Tick>& ticks, qreal startOffset)
{
    for (const Tick& tick : ticks) {
        QPointF start;
        QPointF end;
        if (m_rulerType == Horizontal) {
            start = QPointF(tick.position, startOffset);
            end = QPointF(tick.position, height());
        } else {
            start = QPointF(startOffset, tick.position);
            end = QPointF(width(), tick.position);
        }
        painter->drawLine(start, end);
        if (!m_drawText)
            continue;
        const QPoint baseline = m_rulerType == Horizontal
                                    ? QPoint(int(start.x() + 2), int(start.y() + 9))
                                    : QPoint(int(start.x() + 2), int(start.y() - 2));
        painter->drawText(baseline, QString::number(tick.label));
    }
}

void RulerWidget::drawCursorMark(QPainter* painter)
{
    if (!m_mouseTrack)
        return;
    if (m_rulerType == Horizontal)
        painter->drawLine(m_cursorPos.x(), 0, m_cursorPos.x(), height() - 1);
    else
        painter->drawLine(0, m_cursorPos.y(), width() - 1, m_cursorPos.y());
}
