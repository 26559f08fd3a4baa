#ifndef GRADIENT_H
#define GRADIENT_H

#include <QGradientStops>
#include <QMetaType>
#include <QPolygonF>
#include <QRgb>

class QDataStream;

// Three channel curves of (position, level) points, positions 0 to 1 in
// non-decreasing order, levels 0 to 1.
struct Gradient
{
    QPolygonF red;
    QPolygonF green;
    QPolygonF blue;

    // True when any of the three curves has no points.
    bool isEmpty() const;

    // Replaces every step wider than 0.03 by points of a cubic curve with flat ends.
    static QPolygonF smoothCurve(const QPolygonF& curve);

    // Samples the smoothed curves into n opaque colours (all black when empty).
    void fillColorTable(QRgb* table, int n) const;

    // Colour stops of the smoothed curves for painting gradient bars.
    QGradientStops gradientStops() const;
};

// The built-in curves.
Gradient defaultGradient();

bool operator==(const Gradient& a, const Gradient& b);
inline bool operator!=(const Gradient& a, const Gradient& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const Gradient& gradient);
// Reads each curve with a bounded reader: a point count beyond the data left in
// the stream (or beyond any sensible curve) marks the stream ReadCorruptData.
QDataStream& operator>>(QDataStream& stream, Gradient& gradient);

Q_DECLARE_METATYPE(Gradient)

#endif
