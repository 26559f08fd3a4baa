#ifndef POSITION_H
#define POSITION_H

#include <QMetaType>
#include <QPointF>

class QDataStream;
struct FractalType;

// Where the view looks: the centre point, the decimal zoom exponent (the mapped
// height spans 10^-zoom plane units) and the rotation in degrees.
struct Position
{
    QPointF center;
    double zoom = 0.0;
    double angle = 0.0;
};

// The starting view of a fractal type.
Position defaultPosition(const FractalType& type);

// A position from its centre, zoom and angle.
inline Position makePosition(double x, double y, double zoom, double angle)
{
    Position position;
    position.center = QPointF(x, y);
    position.zoom = zoom;
    position.angle = angle;
    return position;
}

bool operator==(const Position& a, const Position& b);
inline bool operator!=(const Position& a, const Position& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const Position& position);
QDataStream& operator>>(QDataStream& stream, Position& position);

Q_DECLARE_METATYPE(Position)

#endif
