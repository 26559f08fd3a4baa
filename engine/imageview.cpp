/*
 * Shows one renderer's results: iteration buffers are coloured through a colour table into
 * m_image, which is drawn centred and scaled to the widget height. The renderer calls startImage,
 * updateImage and finishImage as results grow; updateImage colours only the rows added since the
 * last call, tracked in m_coloredRect. Keys, wheel and mouse drags become widget-space gestures,
 * are converted into image coordinates through the placement, and go to the renderer as
 * transforms. A drag is previewed live through m_dragTransform and applied only on release; colour
 * setters recolour the renderer's latest result.
 */
#include "imageview.h"

#include "colorizebuffer.h"
#include "colormap.h"
#include "fractalrenderer.h"
#include "iterationbuffer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// Drag modes: what a drag with a button and modifiers does.
enum DragMode { NoDrag = 0, PanDrag = 1, RotateAroundDrag = 2, ZoomInDrag = 3, ZoomOutDrag = 4,
                RotateSidewaysDrag = 5, ZoomVerticalDrag = 6 };

// Keeps center fixed and scales distances from it by factor.
QTransform zoomAbout(const QPointF& center, double factor)
{
    QTransform transform;
    transform.translate(center.x(), center.y());
    transform.scale(factor, factor);
    transform.translate(-center.x(), -center.y());
    return transform;
}

QTransform rotateAbout(const QPointF& center, double degrees)
{
    QTransform transform;
    transform.translate(center.x(), center.y());
    transform.rotate(degrees);
    transform.translate(-center.x(), -center.y());
    return transform;
}

// Angle in degrees, -180 to 180; with widget y pointing down, a growing angle turns clockwise on
// screen.
double degreesOf(const QPointF& offset)
{
    return std::atan2(offset.y(), offset.x()) * 180.0 / M_PI;
}

int dragModeFor(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (button) {
    case Qt::LeftButton:
        // Shift wins over Ctrl; buttons other than left, right or middle start no drag.
        return shift ? PanDrag : ctrl ? ZoomVerticalDrag : ZoomInDrag;
    case Qt::RightButton:
        return shift ? RotateAroundDrag : ctrl ? RotateSidewaysDrag : ZoomOutDrag;
    case Qt::MiddleButton:
        return PanDrag;
    default:
        return NoDrag;
    }
}

} // namespace

ImageView::ImageView(QWidget* parent, FractalRenderer* renderer)
    : QWidget(parent)
    , m_renderer(renderer)
{
    setObjectName(QStringLiteral("ImageView"));
    setContextMenuPolicy(Qt::PreventContextMenu);
}

ImageView::~ImageView()
{
    // m_renderer is a QPointer, so a destroyed renderer is skipped; a different view set meanwhile
    // is left in place.
    if (m_renderer && m_renderer->view() == static_cast<FractalView*>(this))
        m_renderer->setView(nullptr);
}

void ImageView::setInteractive(bool on)
{
    m_interactive = on;
    // WheelFocus lets the view take keys after a click or wheel; mouse tracking delivers
    // button-less moves for hovering.
    setFocusPolicy(on ? Qt::WheelFocus : Qt::NoFocus);
    setMouseTracking(on);
}

bool ImageView::isInteractive() const
{
    return m_interactive;
}

QImage ImageView::image() const
{
    return m_image;
}

bool ImageView::acceptsInput() const
{
    return m_interactive && !m_image.isNull() && m_renderer;
}

// The image is centred and scaled so that its height fills the widget's.
void ImageView::updatePlacement()
{
    m_placement.reset();
    if (!m_image.isNull()) {
        // A 1200×600 image in a 600×300 widget gets scale 0.5; a null image leaves the identity.
        const double scale = double(height()) / m_image.height();
        m_placement.translate(width() / 2.0, height() / 2.0);
        m_placement.scale(scale, scale);
        m_placement.translate(-m_image.width() / 2.0, -m_image.height() / 2.0);
    }
    m_inversePlacement = m_placement.inverted();
}

QTransform ImageView::viewTransform() const
{
    // QTransform products apply the left factor first: the drag gesture, kept in image
    // coordinates, acts before the placement onto the widget.
    return m_dragMode != NoDrag ? m_dragTransform * m_placement : m_placement;
}

QTransform ImageView::toImageGesture(const QTransform& widgetGesture) const
{
    // Conjugates a widget gesture into image space: image to widget, gesture, then back.
    return m_placement * widgetGesture * m_inversePlacement;
}

QPointF ImageView::toImagePoint(const QPoint& widgetPoint) const
{
    return QPointF(viewTransform().inverted().map(QPointF(widgetPoint)).toPoint());
}

QPointF ImageView::widgetCenter() const
{
    return QPointF(width() / 2.0, height() / 2.0);
}

void ImageView::cancelDrag()
{
    // The drag transform is left as is; with the mode reset, viewTransform no longer uses it.
    const bool moved = !m_dragTransform.isIdentity();
    m_dragMode = NoDrag;
    if (m_renderer)
        m_renderer->clearTracking();
    if (moved)
        update();
}

void ImageView::keyPressEvent(QKeyEvent* event)
{
    if (!acceptsInput() || (event->modifiers() & Qt::AltModifier)) {
        event->ignore();
        return;
    }
    const QPointF center = widgetCenter();
    // Arrows move by a quarter of the widget height; Left shifts the picture right.
    const double step = height() / 4.0;
    QTransform gesture;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        gesture = zoomAbout(center, 2.0);
        break;
    case Qt::Key_Minus:
        gesture = zoomAbout(center, 0.5);
        break;
    case Qt::Key_Left:
        gesture = QTransform::fromTranslate(step, 0);
        break;
    case Qt::Key_Up:
        gesture = QTransform::fromTranslate(0, step);
        break;
    case Qt::Key_Right:
        gesture = QTransform::fromTranslate(-step, 0);
        break;
    case Qt::Key_Down:
        gesture = QTransform::fromTranslate(0, -step);
        break;
    case Qt::Key_Escape:
        // Escape is consumed only to cancel a drag; otherwise it propagates.
        if (m_dragMode == NoDrag) {
            event->ignore();
            return;
        }
        cancelDrag();
        event->accept();
        return;
    default:
        event->ignore();
        return;
    }
    event->accept();
    m_renderer->applyTransform(toImageGesture(gesture));
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    if (!acceptsInput() || m_dragMode != NoDrag) {
        event->ignore();
        return;
    }
    // Some platforms turn a vertical wheel with Shift into a horizontal one.
    const QPoint angle = event->angleDelta();
    // angleDelta is in eighths of a degree: a 120-unit notch gives 15 degrees, so factor
    // 10^(-15/120) ≈ 0.75, or a -30 degree turn with Shift.
    const double degrees = (angle.y() != 0 ? angle.y() : angle.x()) / 8.0;
    const double factor = std::pow(10.0, degrees / -120.0);
    QTransform gesture;
    if (event->modifiers() & Qt::ShiftModifier)
        gesture = rotateAbout(widgetCenter(), -2.0 * degrees);
    else if (event->modifiers() & Qt::ControlModifier)
        gesture = zoomAbout(widgetCenter(), factor);
    else
        gesture = zoomAbout(event->position(), factor);
    m_renderer->applyTransform(toImageGesture(gesture));
    event->accept();
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (!acceptsInput())
        return;
    // Any press during a drag, such as a second button, cancels it unapplied.
    if (m_dragMode != NoDrag) {
        cancelDrag();
        return;
    }
    switch (event->button()) {
    // Side buttons call navigateBack or navigateForward and start no drag.
    case Qt::XButton1:
        m_renderer->navigateBack();
        return;
    case Qt::XButton2:
        m_renderer->navigateForward();
        return;
    default:
        break;
    }
    m_pressPosition = event->pos();
    m_dragMode = dragModeFor(event->button(), event->modifiers());
    // A drag starts from the identity, so a release without movement applies nothing.
    m_dragTransform.reset();
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!acceptsInput())
        return;
    if (m_dragMode == NoDrag) {
        m_renderer->hoverAt(toImagePoint(event->pos()));
        return;
    }
    // Each gesture runs from the press point to the current one, not incrementally, so it replaces
    // the previous drag transform.
    const QPointF current = event->pos();
    const QPointF pressed = m_pressPosition;
    const QPointF center = widgetCenter();
    const double distance = std::hypot(current.x() - pressed.x(), current.y() - pressed.y());
    QTransform gesture;
    switch (m_dragMode) {
    case PanDrag:
        gesture = QTransform::fromTranslate(current.x() - pressed.x(), current.y() - pressed.y());
        break;
    case RotateAroundDrag:
        // Turns by the angle swept between press and current positions as seen from the widget
        // centre.
        gesture = rotateAbout(center, degreesOf(current - center) - degreesOf(pressed - center));
        break;
    case ZoomInDrag:
        // 400 pixels of drag scale by 10: 200 pixels give 10^0.5 ≈ 3.16, about the press point.
        gesture = zoomAbout(pressed, std::pow(10.0, distance / 400.0));
        break;
    case ZoomOutDrag:
        gesture = zoomAbout(pressed, std::pow(10.0, -distance / 400.0));
        break;
    case RotateSidewaysDrag:
        gesture = rotateAbout(center, (current.x() - pressed.x()) * 0.5);
        break;
    case ZoomVerticalDrag:
        // Dragging down scales up, up scales down: 400 pixels down gives 10, 400 up gives 0.1.
        gesture = zoomAbout(center, std::pow(10.0, (current.y() - pressed.y()) / 400.0));
        break;
    }
    m_dragTransform = toImageGesture(gesture);
    // The renderer previews the drag, and paintEvent draws the image through it until release.
    m_renderer->trackTransform(m_dragTransform);
    update();
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!acceptsInput() || m_dragMode == NoDrag)
        return;
    if (!m_dragTransform.isIdentity()) {
        // Only on release does the drag become a real transform for the renderer.
        m_renderer->applyTransform(m_dragTransform);
        update();
    }
    m_dragMode = NoDrag;
    if (!m_renderer)
        return;
    m_renderer->clearTracking();
    m_renderer->hoverAt(toImagePoint(event->pos()));
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (acceptsInput())
        m_renderer->selectJulia(toImagePoint(event->pos()));
}

void ImageView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (acceptsInput())
        m_renderer->clearHovering();
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setWorldTransform(viewTransform());
    painter.drawImage(0, 0, m_image);
}

void ImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_renderer)
        m_renderer->setViewSize(QSize(width() + 2, height() + 2));
    updatePlacement();
}

void ImageView::clearImage()
{
    m_image = QImage();
    m_coloredRect = QRect();
    m_dragMode = NoDrag;
    if (m_interactive && m_renderer) {
        m_renderer->clearTracking();
        m_renderer->clearHovering();
    }
    updatePlacement();
    update();
}

void ImageView::previewTransform(const QTransform& oldToNew)
{
    if (m_image.isNull() || size().isEmpty())
        return;
    QImage moved(size(), QImage::Format_RGB32);
    // Areas the moved picture no longer covers show the background colour.
    moved.fill(m_backgroundColor.rgb());
    {
        QPainter painter(&moved);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Draws the old picture as the widget showed it, moved by oldToNew; the new image has the
        // widget's size.
        painter.setTransform(oldToNew * m_placement);
        painter.drawImage(0, 0, m_image);
    }
    m_image = moved;
    // Colouring restarts from the top with the next result.
    m_coloredRect = QRect();
    updatePlacement();
    update();
}

void ImageView::startImage(const IterationBuffer& buffer)
{
    m_coloredRect = QRect();
    const QSize imageSize = buffer.size() - QSize(2, 2);
    if (!buffer.data() || imageSize.isEmpty())
        return;
    if (m_image.isNull() || m_image.size() != imageSize) {
        QImage fresh(imageSize, QImage::Format_RGB32);
        fresh.fill(m_backgroundColor.rgb());
        // After a resize the old picture stays, as it looked through the old placement, until new
        // rows are coloured over it.
        if (!m_image.isNull()) {
            QPainter painter(&fresh);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setTransform(m_placement);
            painter.drawImage(0, 0, m_image);
        }
        m_image = fresh;
        updatePlacement();
        update();
    }
    updateImage(buffer);
}

// Colours only the rows that arrived since the last call: the first dirty
// range must start at the top and reach below what is coloured already.
void ImageView::updateImage(const IterationBuffer& buffer)
{
    if (m_image.isNull() || !buffer.data() || buffer.dirtyRects().isEmpty())
        return;
    const QRect& dirty = buffer.dirtyRects().first();
    if (dirty.top() != 0 || dirty.bottom() <= m_coloredRect.bottom())
        return;
    QRect rect;
    rect.setLeft(0);
    // Buffer row r is image row r-1 and the last dirty row is held back: dirty rows 0–30 colour
    // image rows 0–28, and a later call with rows 0–60 colours 29–58, with no gap or overlap. An
    // empty m_coloredRect has bottom -1, giving top 0.
    rect.setTop(qMax(m_coloredRect.bottom() - 1, 0));
    // Two border columns come off the dirty width, so a full-width dirty range covers exactly the
    // image width.
    rect.setRight(dirty.right() - dirty.left() - 2);
    rect.setBottom(dirty.bottom() - 2);
    rect = rect.intersected(m_image.rect());
    // Recorded even when nothing gets coloured, so the next call starts after this range.
    m_coloredRect = dirty;
    if (rect.isEmpty())
        return;
    colorizeRect(buffer, rect);
    // Padded by a pixel to cover rounding and smoothing of the scaled draw.
    update(viewTransform().mapRect(rect).adjusted(-1, -1, 1, 1));
}

void ImageView::finishImage(const IterationBuffer& buffer)
{
    const QSize imageSize = buffer.size() - QSize(2, 2);
    if (!buffer.data() || imageSize.isEmpty())
        return;
    // A fresh image replaces any preview, so nothing of the old picture survives.
    m_image = QImage(imageSize, QImage::Format_RGB32);
    colorizeRect(buffer, m_image.rect());
    m_coloredRect = m_image.rect();
    updatePlacement();
    update();
}

void ImageView::colorizeRect(const IterationBuffer& buffer, const QRect& rect)
{
    if (m_colorTable.isEmpty())
        rebuildColorTable();
    ColorSettings settings = m_colorSettings;
    settings.offset += m_phases.phase1;
    // Wraps only once: offset 0.8 with phase 0.5 becomes 0.3.
    if (settings.offset > 1.0)
        settings.offset -= 1.0;
    const ColorMap map(m_colorTable.constData(), m_colorTable.size(), m_backgroundColor.rgb(), settings);
    colorizeBuffer(m_image, buffer, rect, map, m_renderSettings.antialiasing);
}

void ImageView::recolor()
{
    // takeResult supplies the renderer's latest buffer; since startImage resets m_coloredRect,
    // every ready row is recoloured.
    if (!m_image.isNull() && m_renderer)
        startImage(m_renderer->takeResult());
}

void ImageView::rebuildColorTable()
{
    if (m_colorTable.isEmpty())
        m_colorTable.resize(colorTableSize);
    m_gradient.fillColorTable(m_colorTable.data(), m_colorTable.size());
}

void ImageView::applyBackgroundPalette()
{
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(m_backgroundColor, Qt::SolidPattern));
    setPalette(background);
    setBackgroundRole(QPalette::Window);
    // The widget's area outside the scaled image fills with the background colour.
    setAutoFillBackground(true);
}

void ImageView::setColoring(const Gradient& gradient, const QColor& background, const ColorSettings& settings)
{
    m_gradient = gradient;
    m_backgroundColor = background;
    m_colorSettings = settings;
    rebuildColorTable();
    applyBackgroundPalette();
    recolor();
}

void ImageView::setGradient(const Gradient& gradient)
{
    m_gradient = gradient;
    rebuildColorTable();
    recolor();
}

void ImageView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    applyBackgroundPalette();
    recolor();
}

void ImageView::setColorSettings(const ColorSettings& settings)
{
    m_colorSettings = settings;
    // The colour table stays; the settings reach the ColorMap built at colouring time.
    recolor();
}

void ImageView::setRenderSettings(const RenderSettings& settings)
{
    m_renderSettings = settings;
    recolor();
}

void ImageView::setAnimationPhases(const AnimationPhases& phases)
{
    // Only phase1 enters colouring, so changes to the other phases neither recolour nor get
    // stored.
    if (phases.phase1 == m_phases.phase1)
        return;
    m_phases = phases;
    recolor();
}
