/*
 * Turns a view position into the plane coordinates of a grid of cells, and turns the depth setting
 * and zoom into an iteration limit. Both read the same Position, so a change of zoom moves the
 * cell step and the limit together.
 */
#include "planemapping.h"

#include "calculationsettings.h"
#include "position.h"

#include <climits>
#include <cmath>

PlaneMapping planeMapping(const Position& position, QSize size, int left, int top)
{
    // Worked example: zoom 0 with a height of 500 cells gives a step of 1/500 = 0.002 plane units
    // per cell.
    const double step = std::pow(10.0, -position.zoom) / size.height();
    const double angle = position.angle * M_PI / 180.0;
    const double u = left - 0.5 * size.width() - 0.5;
    const double v = top - 0.5 * size.height() - 0.5;
    PlaneMapping mapping;
    mapping.stepSin = step * std::sin(angle);
    mapping.stepCos = step * std::cos(angle);
    mapping.originX = position.center.x() + mapping.stepCos * u + mapping.stepSin * v;
    mapping.originY = position.center.y() - mapping.stepSin * u + mapping.stepCos * v;
    return mapping;
}

int maxIterations(const CalculationSettings& settings, const Position& position)
{
    // Worked example: depth 3 at zoom 0 gives 10^3 * 1.45 = 1450 iterations. At zoom -1 the factor
    // 0.45 is raised to 1, which gives 1000.
    const double m = position.zoom + 1.45 > 1.0 ? position.zoom + 1.45 : 1.0;
    const double limit = std::trunc(std::pow(10.0, settings.depth) * m);
    if (std::isnan(limit))
        return 0;
    if (limit >= double(INT_MAX))
        return INT_MAX;
    if (limit <= double(INT_MIN))
        return INT_MIN;
    return int(limit);
}
