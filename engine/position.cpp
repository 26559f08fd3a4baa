/*
 * Supplies the starting view of each fractal type, equality with a tolerance on zoom and angle,
 * and the stream form of a Position. A Mandelbrot type in integer-exponent mode looks up its
 * formula and exponent in a small table. Every other type keeps the origin at zoom -0.45.
 */
#include "position.h"

#include "fractaltype.h"
#include "fuzzycompare.h"

#include <QDataStream>

namespace {

// One table row: formula and integer exponent to match, and the centre and zoom to use for them.
struct StartView
{
    int formula;
    int exponent;
    double x;
    double y;
    double zoom;
};

// Mandelbrot sets in integer mode whose interesting part lies off the plain default.
const StartView startViews[] = {
    {FractalMath::Normal, 2, -0.7, 0.0, -0.45},
    {FractalMath::Normal, 4, -0.2, 0.0, -0.45},
    {FractalMath::Conjugate, 2, -0.3, 0.0, -0.6},
    {FractalMath::Absolute, 2, -0.5, -0.5, -0.5},
    {FractalMath::Absolute, 3, -0.15, 0.15, -0.45},
    {FractalMath::AbsoluteImaginary, 2, -0.5, 0.0, -0.5},
    {FractalMath::AbsoluteImaginary, 3, 0.0, 0.15, -0.45},
};

}

Position defaultPosition(const FractalType& type)
{
    Position position;
    position.zoom = -0.45;
    if (type.kind != FractalType::Mandelbrot || type.exponentMode != FractalType::IntegerExponent)
        return position;
    // Each (formula, exponent) pair appears once, so at most one row changes the centre and zoom.
    for (const StartView& view : startViews) {
        if (view.formula == type.formula && view.exponent == type.integerExponent) {
            position.center = QPointF(view.x, view.y);
            position.zoom = view.zoom;
        }
    }
    return position;
}

bool operator==(const Position& a, const Position& b)
{
    // The centre must match exactly, while zoom and angle only need to be equal within
    // fuzzyCompare.
    return a.center.x() == b.center.x() && a.center.y() == b.center.y()
        && fuzzyCompare(a.zoom, b.zoom) && fuzzyCompare(a.angle, b.angle);
}

QDataStream& operator<<(QDataStream& stream, const Position& position)
{
    return stream << position.center.x() << position.center.y() << position.zoom << position.angle;
}

QDataStream& operator>>(QDataStream& stream, Position& position)
{
    double x = 0.0;
    double y = 0.0;
    // The fields are read in the order operator<< writes them: x, y, zoom, angle. The centre goes
    // through locals because QPointF is set as a whole.
    stream >> x >> y >> position.zoom >> position.angle;
    position.center = QPointF(x, y);
    return stream;
}
