#ifndef PLANEMAPPING_H
#define PLANEMAPPING_H

#include <QSize>

struct CalculationSettings;
struct Position;

// The plane point of every cell of a region: the cell in column j and row i stands for
// x = originX + j * stepCos + i * stepSin, y = originY - j * stepSin + i * stepCos.
struct PlaneMapping
{
    double originX = 0.0;
    double originY = 0.0;
    double stepSin = 0.0;
    double stepCos = 0.0;
};

// The mapping of a region whose top-left cell is (left, top) in a mapping of size W x H
// cells centred on the position; the height H spans 10^-zoom plane units.
PlaneMapping planeMapping(const Position& position, QSize size, int left, int top);

// The iteration limit 10^depth * max(zoom + 1.45, 1), truncated and clamped to the
// int range (0 when the result is not a number).
int maxIterations(const CalculationSettings& settings, const Position& position);

#endif
