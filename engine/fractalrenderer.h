#pragma once

#include "calculationsettings.h"
#include "fractaltype.h"
#include "iterationbuffer.h"
#include "position.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QTransform>

class FractalCreator;
class FractalModel;
class FractalView;
class QColor;
struct AnimationPhases;
struct ColorSettings;
struct Gradient;
struct RenderSettings;

// Ties one view to one tile renderer. Downstream it passes fractal type,
// position and calculation settings to its FractalCreator and colouring to
// its view; the creator's results come back as event 1001 and go to the view.
// Upstream it turns the view's gestures into positions of its model, and view
// points into the Julia sets of the hover preview and the double-click.
// GUI thread only.
class FractalRenderer : public QObject
{
    Q_OBJECT
public:
    explicit FractalRenderer(QObject* parent = nullptr);
    ~FractalRenderer() override;

    void setModel(FractalModel* model);
    FractalModel* model() const;
    // The view must be set before anything is forwarded to it. A view that
    // goes away sets null here first.
    void setView(FractalView* view);
    FractalView* view() const;

    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setFinalImageOnly(bool finalImageOnly);
    bool isFinalImageOnly() const;
    void setPriority(int priority);
    void setViewSize(const QSize& size);
    QSize viewSize() const;

    void setCalculationSettings(const CalculationSettings& settings);
    void setFractalType(const FractalType& type);
    void setPosition(const Position& position);
    void setFractal(const FractalType& type, const Position& position);
    FractalType fractalType() const;
    Position position() const;

    void setColoring(const Gradient& gradient, const QColor& background, const ColorSettings& settings);
    void setGradient(const Gradient& gradient);
    void setBackgroundColor(const QColor& color);
    void setColorSettings(const ColorSettings& settings);
    void setRenderSettings(const RenderSettings& settings);
    void setAnimationPhases(const AnimationPhases& phases);

    // Takes the creator's latest news into the result buffer and returns it.
    IterationBuffer& takeResult();

    // Gestures of the view: M maps image points before the gesture to image
    // points after it.
    void applyTransform(const QTransform& gesture);
    void trackTransform(const QTransform& gesture);
    void clearTracking();
    void clearHovering();
    void hoverAt(const QPointF& viewPoint);
    void selectJulia(const QPointF& viewPoint);
    void navigateBack();
    void navigateForward();

    // View pixels to plane coordinates for a position, and back.
    QTransform positionToTransform(const Position& position) const;
    Position transformToPosition(const QTransform& viewToPlane) const;
    // The start position of the Julia set of a point of the current fractal.
    Position juliaPosition() const;
    // The Julia set of the plane point under a view point.
    FractalType juliaTypeAt(const QPointF& viewPoint) const;

    static constexpr int ResultEventType = 1001;

protected:
    void customEvent(QEvent* event) override;

private:
    Position gesturePosition(const QTransform& gesture) const;

    FractalCreator* m_creator;
    QPointer<FractalModel> m_model;
    FractalView* m_view = nullptr;
    bool m_finalImageOnly = false;
    bool m_enabled = false;
    IterationBuffer m_result;
    FractalType m_fractalType;
    Position m_position;
    QSize m_viewSize {-1, -1};
    QPointF m_hoverPoint;
};
