#pragma once

#include "animationphases.h"
#include "colorsettings.h"
#include "fractalview.h"
#include "gradient.h"
#include "rendersettings.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTransform>
#include <QVector>
#include <QWidget>

class FractalRenderer;
class IterationBuffer;

// Shows the results of one renderer: colours the iteration values through a
// colour table into an image, draws it scaled into the widget, and turns keys,
// wheel and mouse into view transforms that it hands back to the renderer.
// Only an interactive view acts on input.
class ImageView : public QWidget, public FractalView
{
    Q_OBJECT
public:
    ImageView(QWidget* parent, FractalRenderer* renderer);
    ~ImageView() override;

    void setInteractive(bool on);
    bool isInteractive() const;
    // The coloured picture, in the result's own pixels.
    QImage image() const;

    void clearImage() override;
    void previewTransform(const QTransform& oldToNew) override;
    void startImage(const IterationBuffer& buffer) override;
    void updateImage(const IterationBuffer& buffer) override;
    void finishImage(const IterationBuffer& buffer) override;
    void setColoring(const Gradient& gradient, const QColor& background, const ColorSettings& settings) override;
    void setGradient(const Gradient& gradient) override;
    void setBackgroundColor(const QColor& color) override;
    void setColorSettings(const ColorSettings& settings) override;
    void setRenderSettings(const RenderSettings& settings) override;
    void setAnimationPhases(const AnimationPhases& phases) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool acceptsInput() const;
    void updatePlacement();
    QTransform viewTransform() const;
    QTransform toImageGesture(const QTransform& widgetGesture) const;
    QPointF toImagePoint(const QPoint& widgetPoint) const;
    QPointF widgetCenter() const;
    void cancelDrag();
    void colorizeRect(const IterationBuffer& buffer, const QRect& rect);
    void recolor();
    void rebuildColorTable();
    void applyBackgroundPalette();

    QPointer<FractalRenderer> m_renderer;
    bool m_interactive = false;
    QImage m_image;
    Gradient m_gradient;
    QColor m_backgroundColor;
    ColorSettings m_colorSettings;
    RenderSettings m_renderSettings;
    AnimationPhases m_phases;
    QVector<QRgb> m_colorTable;
    QRect m_coloredRect;
    QTransform m_placement;
    QTransform m_inversePlacement;
    int m_dragMode = 0;
    QPoint m_pressPosition;
    QTransform m_dragTransform;
};
