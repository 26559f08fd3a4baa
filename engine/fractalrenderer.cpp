/*
 * Connects a FractalModel, a FractalCreator and a FractalView. Model setters reach this renderer
 * and go on either to the creator (type, position, calculation settings, size) or straight to the
 * view (colouring). The creator posts ResultEventType events, and customEvent passes its result
 * buffer to the view's start, update or finish calls. The view's gestures go the other way:
 * positionToTransform and transformToPosition turn them into positions set on the model, and view
 * points become Julia types set as the model's hover or fractal. Without a model, gestures,
 * hovering and navigation do nothing.
 */
#include "fractalrenderer.h"

#include "fractalcreator.h"
#include "fractalmodel.h"
#include "fractalview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineF>

#include <cmath>

FractalRenderer::FractalRenderer(QObject* parent)
    : QObject(parent)
    , m_creator(new FractalCreator(this))
{
    // The creator reports to this renderer, so its results arrive in customEvent.
    m_creator->setReceiver(this);
}

FractalRenderer::~FractalRenderer()
{
    // The creator waits for its running strips; their news must not reach a
    // renderer that is going away.
    delete m_creator;
    m_creator = nullptr;
    // Queued result events are removed only after the creator is deleted, so no strip can post
    // another one afterwards.
    QCoreApplication::removePostedEvents(this, ResultEventType);
}

void FractalRenderer::setModel(FractalModel* model)
{
    m_model = model;
}

FractalModel* FractalRenderer::model() const
{
    return m_model;
}

void FractalRenderer::setView(FractalView* view)
{
    m_view = view;
    if (!m_view || !m_model)
        return;
    // A newly attached view gets the model's current colouring, render settings and animation
    // phases. After that, changes reach it only through the forwarding setters.
    m_view->setColoring(m_model->gradient(), m_model->backgroundColor(), m_model->colorSettings());
    m_view->setRenderSettings(m_model->renderSettings());
    m_view->setAnimationPhases(m_model->animationPhases());
}

FractalView* FractalRenderer::view() const
{
    return m_view;
}

void FractalRenderer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_creator->setEnabled(enabled);
    if (!m_view)
        return;
    // Enabling shows whatever the creator already holds; disabling blanks the view.
    if (enabled)
        m_view->startImage(takeResult());
    else
        m_view->clearImage();
}

bool FractalRenderer::isEnabled() const
{
    return m_enabled;
}

void FractalRenderer::setFinalImageOnly(bool finalImageOnly)
{
    if (finalImageOnly == m_finalImageOnly)
        return;
    m_finalImageOnly = finalImageOnly;
    m_creator->setFinalImageOnly(finalImageOnly);
}

bool FractalRenderer::isFinalImageOnly() const
{
    return m_finalImageOnly;
}

void FractalRenderer::setPriority(int priority)
{
    m_creator->setPriority(priority);
}

void FractalRenderer::setViewSize(const QSize& size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    m_creator->setSize(size);
}

QSize FractalRenderer::viewSize() const
{
    return m_viewSize;
}

void FractalRenderer::setCalculationSettings(const CalculationSettings& settings)
{
    m_creator->setCalculationSettings(settings);
}

void FractalRenderer::setFractalType(const FractalType& type)
{
    if (type == m_fractalType)
        return;
    m_fractalType = type;
    m_creator->setFractalType(type);
    if (type.kind == FractalType::Julia)
        clearHovering();
}

void FractalRenderer::setPosition(const Position& position)
{
    if (position == m_position)
        return;
    // The old picture is moved into place only while interim images are shown. The mapping goes
    // from old view pixel to plane, then from plane to new view pixel.
    if (m_enabled && !m_finalImageOnly && m_view) {
        const QTransform oldToPlane = positionToTransform(m_position);
        const QTransform newToPlane = positionToTransform(position);
        m_view->previewTransform(oldToPlane * newToPlane.inverted());
    }
    m_position = position;
    m_creator->setPosition(position);
    // The plane point under the remembered hover point has changed, so the hover Julia set is
    // recomputed. During tracking it is left alone.
    if (m_model && m_model->isHovering() && !m_model->isTracking())
        hoverAt(m_hoverPoint);
}

void FractalRenderer::setFractal(const FractalType& type, const Position& position)
{
    // An unchanged type takes the single-field path, which keeps the moved preview and the hover
    // refresh. A new type gets no moved preview of the old picture.
    if (type == m_fractalType) {
        setPosition(position);
        return;
    }
    m_fractalType = type;
    m_position = position;
    m_creator->setFractal(type, position);
    if (type.kind == FractalType::Julia)
        clearHovering();
}

FractalType FractalRenderer::fractalType() const
{
    return m_fractalType;
}

Position FractalRenderer::position() const
{
    return m_position;
}

void FractalRenderer::setColoring(const Gradient& gradient, const QColor& background, const ColorSettings& settings)
{
    if (m_view)
        m_view->setColoring(gradient, background, settings);
}

void FractalRenderer::setGradient(const Gradient& gradient)
{
    if (m_view)
        m_view->setGradient(gradient);
}

void FractalRenderer::setBackgroundColor(const QColor& color)
{
    if (m_view)
        m_view->setBackgroundColor(color);
}

void FractalRenderer::setColorSettings(const ColorSettings& settings)
{
    if (m_view)
        m_view->setColorSettings(settings);
}

void FractalRenderer::setRenderSettings(const RenderSettings& settings)
{
    if (m_view)
        m_view->setRenderSettings(settings);
}

void FractalRenderer::setAnimationPhases(const AnimationPhases& phases)
{
    if (m_view)
        m_view->setAnimationPhases(phases);
}

IterationBuffer& FractalRenderer::takeResult()
{
    m_creator->takeResult(m_result);
    return m_result;
}

void FractalRenderer::customEvent(QEvent* event)
{
    if (event->type() != QEvent::Type(ResultEventType) || !m_enabled)
        return;
    // The result is taken even without a view, so the creator's buffer is drained on every event.
    // Status 1 starts an image, 2 updates it and 3 finishes it; other values show nothing.
    const int status = m_creator->takeResult(m_result);
    if (!m_view)
        return;
    switch (status) {
    case 1:
        m_view->startImage(m_result);
        break;
    case 2:
        m_view->updateImage(m_result);
        break;
    case 3:
        m_view->finishImage(m_result);
        break;
    default:
        break;
    }
}

void FractalRenderer::applyTransform(const QTransform& gesture)
{
    if (m_model)
        m_model->setPosition(gesturePosition(gesture));
}

void FractalRenderer::trackTransform(const QTransform& gesture)
{
    if (m_model)
        m_model->setTracking(gesturePosition(gesture));
}

void FractalRenderer::clearTracking()
{
    if (m_model)
        m_model->clearTracking();
}

void FractalRenderer::clearHovering()
{
    if (m_model)
        m_model->clearHovering();
}

void FractalRenderer::hoverAt(const QPointF& viewPoint)
{
    // Hovering over a Julia set does nothing. The remembered point lets setPosition refresh the
    // hover later.
    if (!m_model || m_model->fractalType().kind == FractalType::Julia)
        return;
    m_hoverPoint = viewPoint;
    m_model->setHovering(juliaTypeAt(viewPoint), juliaPosition());
}

void FractalRenderer::selectJulia(const QPointF& viewPoint)
{
    if (!m_model || m_model->fractalType().kind == FractalType::Julia)
        return;
    m_model->setFractal(juliaTypeAt(viewPoint), juliaPosition());
}

void FractalRenderer::navigateBack()
{
    if (m_model && m_model->canNavigateBack())
        m_model->navigateBack();
}

void FractalRenderer::navigateForward()
{
    if (m_model && m_model->canNavigateForward())
        m_model->navigateForward();
}

// Qt applies these calls to points in reverse order. The view centre moves to the origin, is
// scaled so that the view height spans 10^-zoom plane units, is rotated by -angle, then moves to
// the centre. Example: zoom 0 in a view 500 pixels high gives 0.002 plane units per pixel.
QTransform FractalRenderer::positionToTransform(const Position& position) const
{
    const double width = m_viewSize.width();
    const double height = m_viewSize.height();
    const double span = std::pow(10.0, -position.zoom);
    QTransform transform;
    transform.translate(position.center.x(), position.center.y());
    transform.rotate(-position.angle);
    transform.scale(span / height, span / height);
    transform.translate(-width / 2, -height / 2);
    return transform;
}

// Inverts positionToTransform by mapping the view centre and a point one view height to its right.
// The first gives the centre, their distance gives the span 10^-zoom, and their direction gives
// the angle, wrapped into [0, 360).
Position FractalRenderer::transformToPosition(const QTransform& viewToPlane) const
{
    const double width = m_viewSize.width();
    const double height = m_viewSize.height();
    const QPointF start = viewToPlane.map(QPointF(width / 2, height / 2));
    const QPointF end = viewToPlane.map(QPointF(width / 2 + height, height / 2));
    Position position;
    position.center = start;
    position.zoom = -std::log10(QLineF(start, end).length());
    position.angle = -std::atan2(end.y() - start.y(), end.x() - start.x()) * 180.0 / M_PI;
    if (position.angle < 0)
        position.angle += 360.0;
    return position;
}

Position FractalRenderer::juliaPosition() const
{
    // A Julia set starts zoomed out according to the fractal's exponent: with exponent 2, a zoom
    // of 3.55 becomes (3.55 + 0.45) / 2 - 0.45 = 1.55. Other fields keep Position's defaults.
    const double exponent = m_fractalType.exponentMode == FractalType::IntegerExponent
        ? double(m_fractalType.integerExponent)
        : m_fractalType.realExponent;
    Position position;
    position.zoom = -0.45;
    // A type without a usable exponent (none set yet) keeps the plain start.
    if (std::isfinite(exponent) && exponent > 0)
        position.zoom = (m_position.zoom + 0.45) / exponent - 0.45;
    return position;
}

FractalType FractalRenderer::juliaTypeAt(const QPointF& viewPoint) const
{
    FractalType type = m_fractalType;
    type.kind = FractalType::Julia;
    // The Julia constant is the plane point under the view point at the current position.
    type.juliaConstant = positionToTransform(m_position).map(viewPoint);
    return type;
}

Position FractalRenderer::gesturePosition(const QTransform& gesture) const
{
    // The inverted gesture maps new image points to old ones, and the current transform takes
    // those to the plane. Together they give the new view-to-plane mapping.
    return transformToPosition(gesture.inverted() * positionToTransform(m_position));
}
