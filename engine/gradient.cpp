/*
 * Turns a gradient of three colour curves (red, green and blue levels against a position from 0 to
 * 1) into colour tables and QGradientStops, and compares and streams it. Both outputs first pass
 * each curve through smoothCurve, which inserts eased points between widely spaced ones.
 * fillColorTable then samples the smoothed curves with CurveWalker, while gradientStops merges
 * their point positions into one stop list. Levels become bytes through channelByte.
 */
#include "gradient.h"

#include <QColor>
#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace {

// A curve of the editors holds a handful of points; anything near this is damaged input.
constexpr quint32 maxCurvePoints = 1u << 16;
// Two doubles per point in the stream.
constexpr int bytesPerPoint = 16;

// Point and curve equality use an absolute tolerance of 1e-12 on each coordinate.
bool samePoint(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
}

bool sameCurve(const QPolygonF& a, const QPolygonF& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), samePoint);
}

// The nearest integer to v, halves up, as a double; works for any finite v.
double roundHalfUp(double v)
{
    return std::floor(v + 0.5);
}

// The channel byte of a level: nearest integer to 255 * level, taken modulo 256.
// Levels that are not numbers give 0.
int channelByte(double level)
{
    // Example: level 0.5 gives 127.5, which rounds to 128; level 1.002 gives 256, which wraps to
    // 0.
    double value = roundHalfUp(255.0 * level);
    if (!std::isfinite(value))
        return 0;
    value = std::fmod(value, 256.0);
    if (value < 0.0)
        value += 256.0;
    return static_cast<int>(value);
}

// A cubic Bezier whose control points are (middle, p.y) and (middle, q.y), so the curve leaves p
// and reaches q level.
QPointF bezierPoint(const QPointF& p, const QPointF& q, double middle, double t)
{
    const double s = 1.0 - t;
    const double a = s * s * s;
    const double b = 3.0 * s * s * t;
    const double c = 3.0 * s * t * t;
    const double d = t * t * t;
    return QPointF(a * p.x() + b * middle + c * middle + d * q.x(),
                   a * p.y() + b * p.y() + c * q.y() + d * q.y());
}

// Walks a curve left to right, giving its level at non-decreasing positions. Never
// reads past the last point, whatever the curve holds.
class CurveWalker
{
public:
    explicit CurveWalker(const QPolygonF& curve) : m_curve(curve) {}

    // The segment index only moves forward, so t must not decrease between calls. An empty curve
    // gives 0 and a one-point curve gives its level. Past the last point, or across a vertical
    // step, the later point's level is used.
    double levelAt(double t)
    {
        const int last = m_curve.size() - 1;
        if (last < 1)
            return last == 0 ? m_curve[0].y() : 0.0;
        while (m_segment < last - 1 && t > m_curve[m_segment + 1].x())
            ++m_segment;
        const QPointF& a = m_curve[m_segment];
        const QPointF& b = m_curve[m_segment + 1];
        if (t > b.x())
            return b.y();
        if (b.x() == a.x())
            return b.y();
        return a.y() + (b.y() - a.y()) * (t - a.x()) / (b.x() - a.x());
    }

private:
    const QPolygonF& m_curve;
    int m_segment = 0;
};

void writeCurve(QDataStream& stream, const QPolygonF& curve)
{
    stream << quint32(curve.size());
    for (const QPointF& point : curve)
        stream << point.x() << point.y();
}

void readCurve(QDataStream& stream, QPolygonF& curve)
{
    curve.clear();
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return;
    // On a random-access device, a count that needs more bytes than remain is rejected before
    // anything is allocated; for example, 100 points need 1600 bytes.
    const QIODevice* device = stream.device();
    const bool tooLong = count > maxCurvePoints
        || (device && !device->isSequential()
            && device->bytesAvailable() < qint64(count) * bytesPerPoint);
    if (tooLong) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // The reservation is capped, so even a count that passes the checks grows the curve only as
    // points actually arrive. A failure part way through clears the curve.
    curve.reserve(int(std::min<quint32>(count, 1024)));
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        double x = 0.0;
        double y = 0.0;
        stream >> x >> y;
        curve.append(QPointF(x, y));
    }
    if (stream.status() != QDataStream::Ok)
        curve.clear();
}

}

bool Gradient::isEmpty() const
{
    return red.isEmpty() || green.isEmpty() || blue.isEmpty();
}

// Segments at most 0.03 wide stay straight. Wider ones get k - 1 eased points, with k = round(50 *
// width) held to 1..10: a width of 0.1 gives k = 5 and 4 points, and a width of 0.5 gives k = 10.
QPolygonF Gradient::smoothCurve(const QPolygonF& curve)
{
    QPolygonF smooth;
    if (curve.isEmpty())
        return smooth;
    smooth.append(curve.first());
    for (int i = 1; i < curve.size(); ++i) {
        const QPointF& p = curve[i - 1];
        const QPointF& q = curve[i];
        const double step = q.x() - p.x();
        if (step <= 0.03) {
            smooth.append(q);
            continue;
        }
        const double rounded = roundHalfUp(50.0 * step);
        const int k = rounded >= 10.0 ? 10 : (rounded >= 1.0 ? int(rounded) : 1);
        const double middle = (p.x() + q.x()) / 2.0;
        for (int j = 1; j < k; ++j)
            smooth.append(bezierPoint(p, q, middle, double(j) / k));
        smooth.append(q);
    }
    return smooth;
}

void Gradient::fillColorTable(QRgb* table, int n) const
{
    // An empty gradient fills the table with opaque black; an n of zero or less writes nothing.
    if (isEmpty()) {
        std::fill(table, table + std::max(n, 0), 0xFF000000u);
        return;
    }
    const QPolygonF smoothRed = smoothCurve(red);
    const QPolygonF smoothGreen = smoothCurve(green);
    const QPolygonF smoothBlue = smoothCurve(blue);
    CurveWalker r(smoothRed);
    CurveWalker g(smoothGreen);
    CurveWalker b(smoothBlue);
    // t runs from 0 at the first entry to 1 at the last; a one-entry table samples only position
    // 0.
    const double last = n > 1 ? double(n - 1) : 1.0;
    for (int i = 0; i < n; ++i) {
        const double t = i / last;
        table[i] = 0xFF000000u | QRgb(channelByte(r.levelAt(t))) << 16
            | QRgb(channelByte(g.levelAt(t))) << 8 | QRgb(channelByte(b.levelAt(t)));
    }
}

QGradientStops Gradient::gradientStops() const
{
    QGradientStops stops;
    const QPolygonF curves[3] = {smoothCurve(red), smoothCurve(green), smoothCurve(blue)};
    for (const QPolygonF& curve : curves) {
        if (curve.isEmpty())
            return stops;
    }
    const auto color = [](const double levels[3]) {
        return QColor(channelByte(levels[0]), channelByte(levels[1]), channelByte(levels[2]), 255);
    };
    // The first stop is at 0 with each curve's first level, whatever that point's position.
    double levels[3] = {curves[0][0].y(), curves[1][0].y(), curves[2][0].y()};
    stops.append(QGradientStop(0.0, color(levels)));
    int index[3] = {1, 1, 1};
    // Each pass takes the smallest next position among the three curves, interpolates every
    // channel there, and advances each curve whose next point sits at that position. The list ends
    // with the shortest curve.
    while (index[0] < curves[0].size() && index[1] < curves[1].size() && index[2] < curves[2].size()) {
        double s = curves[0][index[0]].x();
        for (int c = 1; c < 3; ++c)
            s = std::min(s, curves[c][index[c]].x());
        for (int c = 0; c < 3; ++c) {
            const QPointF& a = curves[c][index[c] - 1];
            const QPointF& b = curves[c][index[c]];
            levels[c] = b.x() == a.x() ? b.y() : a.y() + (b.y() - a.y()) * (s - a.x()) / (b.x() - a.x());
        }
        stops.append(QGradientStop(s, color(levels)));
        bool advanced = false;
        for (int c = 0; c < 3; ++c) {
            if (curves[c][index[c]].x() == s) {
                ++index[c];
                advanced = true;
            }
        }
        if (!advanced) // positions that are not numbers: nothing sensible follows
            break;
    }
    return stops;
}

Gradient defaultGradient()
{
    Gradient gradient;
    gradient.red << QPointF(0, 0.44) << QPointF(0.096, 0) << QPointF(0.552, 1) << QPointF(0.787, 0)
                 << QPointF(1, 0.34);
    gradient.green << QPointF(0, 0.52) << QPointF(0.09, 0) << QPointF(0.499, 1) << QPointF(0.896, 0)
                   << QPointF(1, 0.34);
    gradient.blue << QPointF(0, 0) << QPointF(0.095, 0.26) << QPointF(0.399, 1) << QPointF(0.9, 0)
                  << QPointF(1, 0.75);
    return gradient;
}

bool operator==(const Gradient& a, const Gradient& b)
{
    return sameCurve(a.red, b.red) && sameCurve(a.green, b.green) && sameCurve(a.blue, b.blue);
}

// Each curve is written as its point count followed by x and y doubles, red first, then green and
// blue.
QDataStream& operator<<(QDataStream& stream, const Gradient& gradient)
{
    writeCurve(stream, gradient.red);
    writeCurve(stream, gradient.green);
    writeCurve(stream, gradient.blue);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, Gradient& gradient)
{
    readCurve(stream, gradient.red);
    readCurve(stream, gradient.green);
    readCurve(stream, gradient.blue);
    return stream;
}
