/*
 * Checks each record type read from a file, building up from small finite-number and range checks
 * to whole bookmarks and presets. A bookmark needs a usable fractal type and position; a preset
 * needs a usable gradient and colour settings.
 */
#include "recordchecks.h"

#include <QPolygonF>

#include <cmath>

namespace RecordChecks {

namespace {

bool isFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// A channel curve: at least two points, positions running without decrease
// from 0 to 1, every number finite.
bool isUsableCurve(const QPolygonF& curve)
{
    // Worked example: {(0,0),(0.5,1),(1,1)} passes. {(0,0),(0.9,1)} fails because its last
    // position is not 1.
    if (curve.size() < 2 || curve.first().x() != 0.0 || curve.last().x() != 1.0)
        return false;
    // The first point's x is already known to be 0, so starting previous at 0 lets that point pass
    // the ordering test.
    double previous = 0.0;
    for (const QPointF& point : curve) {
        if (!isFinite(point) || point.x() < previous)
            return false;
        previous = point.x();
    }
    return true;
}

bool isPhase(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

bool isSpeed(double value)
{
    return std::isfinite(value) && std::fabs(value) <= MaxAnimationSpeed;
}

} // namespace

bool isUsable(const FractalType& type)
{
    if (type.kind != FractalType::Mandelbrot && type.kind != FractalType::Julia)
        return false;
    if (type.kind == FractalType::Julia && !isFinite(type.juliaConstant))
        return false;
    // Only formula values 0 to 3 are accepted; integer exponents must lie between 2 and 6.
    if (type.formula < 0 || type.formula > 3)
        return false;
    switch (type.exponentMode) {
    case FractalType::IntegerExponent:
        return type.integerExponent >= 2 && type.integerExponent <= 6;
    case FractalType::RealExponent:
        return std::isfinite(type.realExponent);
    // Any exponent mode value read from a file other than the two known ones is refused.
    default:
        return false;
    }
}

bool isUsable(const Position& position)
{
    return isFinite(position.center) && std::isfinite(position.zoom) && std::isfinite(position.angle);
}

bool isUsable(const Gradient& gradient)
{
    return isUsableCurve(gradient.red) && isUsableCurve(gradient.green) && isUsableCurve(gradient.blue);
}

bool isUsable(const ColorSettings& settings)
{
    // The scale must be strictly positive, and the offset must be a phase in [0, 1].
    return std::isfinite(settings.scale) && settings.scale > 0.0 && isPhase(settings.offset);
}

bool isUsable(const AnimationSettings& settings)
{
    return isSpeed(settings.phase1Speed) && isSpeed(settings.phase2Speed);
}

bool isUsable(const AnimationPhases& phases)
{
    return isPhase(phases.phase1) && isPhase(phases.phase2);
}

bool isUsable(const Bookmark& bookmark)
{
    return isUsable(bookmark.fractalType) && isUsable(bookmark.position);
}

bool isUsable(const Preset& preset)
{
    return isUsable(preset.gradient) && isUsable(preset.colorSettings);
}

} // namespace RecordChecks
