#ifndef FRACTALVIEW_H
#define FRACTALVIEW_H

class IterationBuffer;
class QColor;
class QTransform;
struct AnimationPhases;
struct ColorSettings;
struct Gradient;
struct RenderSettings;

// What a renderer drives to show its results. Called on the GUI thread only; the
// buffers are lent for the duration of a call.
class FractalView
{
public:
    virtual ~FractalView() = default;

    // Forget the current picture.
    virtual void clearImage() = 0;
    // Show the current picture moved from the old to the new position while the new result is computed.
    virtual void previewTransform(const QTransform& oldToNew) = 0;
    // A new result begins; the buffer's dirty rectangles say where its first values are.
    virtual void startImage(const IterationBuffer& buffer) = 0;
    // More of the result is ready where the dirty rectangles say.
    virtual void updateImage(const IterationBuffer& buffer) = 0;
    // The whole result is ready.
    virtual void finishImage(const IterationBuffer& buffer) = 0;
    virtual void setColoring(const Gradient& gradient, const QColor& background,
                             const ColorSettings& settings) = 0;
    virtual void setGradient(const Gradient& gradient) = 0;
    // The colour of the value 0 and of any area the picture does not cover.
    virtual void setBackgroundColor(const QColor& color) = 0;
    virtual void setColorSettings(const ColorSettings& settings) = 0;
    // Only the antialiasing level is used.
    virtual void setRenderSettings(const RenderSettings& settings) = 0;
    virtual void setAnimationPhases(const AnimationPhases& phases) = 0;
};

#endif
