#pragma once

#include "animationphases.h"
#include "animationsettings.h"
#include "bookmark.h"
#include "calculationsettings.h"
#include "colorsettings.h"
#include "fractalmath/formula.h"
#include "fractaltype.h"
#include "gradient.h"
#include "position.h"
#include "rendersettings.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class FractalRenderer;
class QIODevice;
class QTimer;

// The fractal document: type and position, colouring, calculation and render
// settings, colour animation, image size and file version, the transient
// tracking and hovering states of the main view, and a navigation history.
// Every setter ignores a value equal to the current one; every change is
// pushed to the renderers first and announced last. Owns the renderer of
// its main view. GUI thread only.
class FractalModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxHistory = 100;

    explicit FractalModel(QObject* parent = nullptr);
    ~FractalModel() override;

    FractalRenderer* renderer() const;
    FractalRenderer* previewRenderer() const;
    bool isRenderingEnabled() const;
    FractalType fractalType() const;
    Position position() const;
    bool isTracking() const;
    Position trackingPosition() const;
    bool isHovering() const;
    FractalType hoveringType() const;
    Position hoveringPosition() const;
    bool isHistoryEnabled() const;
    QList<Bookmark> backHistory() const;
    QList<Bookmark> forwardHistory() const;
    Gradient gradient() const;
    QColor backgroundColor() const;
    ColorSettings colorSettings() const;
    CalculationSettings calculationSettings() const;
    RenderSettings renderSettings() const;
    int viewMode() const;
    AnimationSettings animationSettings() const;
    AnimationPhases animationPhases() const;
    QSize fractalSize() const;
    int version() const;

    void setFractalType(const FractalType& type);
    void setPosition(const Position& position);
    void setFractal(const FractalType& type, const Position& position);
    void applyFractal(const FractalType& type, const Position& position);
    void setGradient(const Gradient& gradient);
    void setBackgroundColor(const QColor& color);
    void setColorSettings(const ColorSettings& settings);
    void setColoring(const Gradient& gradient, const QColor& background, const ColorSettings& settings);
    void setColors(const Gradient& gradient, const ColorSettings& settings);
    void setCalculationSettings(const CalculationSettings& settings);
    void setRenderSettings(const RenderSettings& settings);
    void setAnimationSettings(const AnimationSettings& settings);
    void setViewMode(int mode);
    void setFractalSize(const QSize& size);
    void setRenderingEnabled(bool enabled);
    void setHistoryEnabled(bool enabled);
    void setTracking(const Position& position);
    void clearTracking();
    void setHovering(const FractalType& type, const Position& position);
    void clearHovering();
    void setPreviewRenderer(FractalRenderer* renderer);

    void pushHistory();
    bool canNavigateBack() const;
    bool canNavigateForward() const;
    void navigateBack();
    void navigateForward();

    // Defaults kept in the settings through the application's store.
    static void initDefaultSettings();
    void resetPosition();
    bool isDefaultPosition() const;
    void resetColors();
    bool isDefaultColors() const;
    void storeColorsAsDefault();
    void resetCalculationSettings();
    bool isDefaultCalculationSettings() const;
    void storeCalculationSettingsAsDefault();
    void resetRenderSettings();
    bool isDefaultRenderSettings() const;
    void storeRenderSettingsAsDefault();
    void resetBackgroundColor();
    bool isDefaultBackgroundColor() const;
    void storeBackgroundColorAsDefault();
    void resetFractalSize();
    bool isDefaultFractalSize() const;
    void storeFractalSizeAsDefault();

    void updateAnimation();

    // The document file. Format 1 writes version 100, 2 (or any other
    // number) version 200, a negative format the document's own version.
    // The document takes the written version only when the save succeeds.
    bool save(QIODevice* device, int format);
    // Checks the whole file first: on false the document is unchanged.
    bool read(QIODevice* device);
    bool isObsoleteFormat(int format) const;
    int formatOf() const;

    static QString formulaHtml(FractalMath::Formula formula, const QString& exponent);

    // Milliseconds of a steady clock; the animation measures its steps with
    // it. Replaceable so that the animation can be driven step by step.
    using Clock = std::function<qint64()>;
    void setAnimationClock(const Clock& clock);

signals:
    void fractalTypeChanged();
    void positionChanged();
    void trackingChanged();
    void hoveringChanged();
    void navigationChanged();
    void gradientChanged();
    void backgroundColorChanged();
    void colorMappingChanged();
    void generatorSettingsChanged();
    void viewSettingsChanged();
    void fractalSizeChanged(const QSize& size);
    void viewModeChanged();
    void animationSettingsChanged();

private slots:
    void animate();

private:
    template<typename Call>
    void forEachRenderer(Call call);
    void restartAnimationClock();

    FractalRenderer* m_renderer = nullptr;
    QPointer<FractalRenderer> m_previewRenderer;
    bool m_renderingEnabled = false;
    FractalType m_fractalType;
    Position m_position;
    bool m_tracking = false;
    Position m_trackingPosition;
    bool m_hovering = false;
    FractalType m_hoveringType;
    Position m_hoveringPosition;
    bool m_historyEnabled = false;
    QList<Bookmark> m_backHistory;
    QList<Bookmark> m_forwardHistory;
    Gradient m_gradient;
    QColor m_backgroundColor;
    ColorSettings m_colorSettings;
    CalculationSettings m_calculationSettings;
    RenderSettings m_renderSettings;
    int m_viewMode = 0;
    AnimationSettings m_animationSettings;
    AnimationPhases m_phases;
    QSize m_fractalSize;
    int m_version = 200;
    QTimer* m_animationTimer = nullptr;
    Clock m_clock;
    qint64 m_clockStart = 0;
};
