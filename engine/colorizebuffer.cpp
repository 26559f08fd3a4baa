#include "colorizebuffer.h"

#include "colormap.h"
#include "iterationbuffer.h"

#include <QImage>

namespace {

constexpr QRgb highNibbles = 0xF0F0F0;
constexpr QRgb lowNibbles = 0x0F0F0F;

// Weights of a 3 x 3 window, row by row, summing to 16.
struct Filter
{
    int w[3][3];
};

const Filter filters[] = {
    {{{0, 0, 0}, {0, 16, 0}, {0, 0, 0}}},
    {{{0, 1, 0}, {1, 12, 1}, {0, 1, 0}}},
    {{{1, 1, 1}, {1, 8, 1}, {1, 1, 1}}},
    {{{1, 2, 1}, {2, 4, 2}, {1, 2, 1}}},
};

// floor(sum of weight * channel / 16) of all three channels at once: the high and the low
// nibbles are summed apart so that no channel carries into the next.
struct ChannelSum
{
    QRgb high = 0;
    QRgb low = 0;

    void add(QRgb color, int weight)
    {
        high += weight * (color & highNibbles);
        low += weight * (color & lowNibbles);
    }
    QRgb result() const { return ((high + (low & highNibbles)) >> 4) | 0xFF000000; }
};

// The part of source whose target pixels lie in the image and whose windows lie in the buffer.
QRect usableSource(const QImage& image, QPoint target, const IterationBuffer& buffer, QRect source)
{
    const QSize size = buffer.size();
    const QRect windows(0, 0, size.width() - 2, size.height() - 2);
    const QRect imageInSource = image.rect().translated(source.topLeft() - target);
    return source & windows & imageInSource;
}

}

void colorizeBufferTo(QImage& image, QPoint target, const IterationBuffer& buffer, QRect source,
                      const ColorMap& map, int level)
{
    if (level < 0 || level > 3 || image.depth() != 32 || !buffer.data())
        return;
    const QRect usable = usableSource(image, target, buffer, source);
    if (usable.isEmpty())
        return;
    target += usable.topLeft() - source.topLeft();
    const Filter& filter = filters[level];
    const int stride = buffer.stride();
    for (int r = 0; r < usable.height(); ++r) {
        const double* window = buffer.data() + usable.x() + static_cast<qptrdiff>(usable.y() + r) * stride;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(target.y() + r)) + target.x();
        // columns[c % 3] holds the colours of window column c, top to bottom
        QRgb columns[3][3];
        for (int c = 0; c < 2; ++c) {
            for (int k = 0; k < 3; ++k)
                columns[c][k] = map.colorAt(window[c + k * stride]);
        }
        for (int j = 0; j < usable.width(); ++j) {
            const int newest = (j + 2) % 3;
            for (int k = 0; k < 3; ++k)
                columns[newest][k] = map.colorAt(window[j + 2 + k * stride]);
            ChannelSum sum;
            for (int c = 0; c < 3; ++c) {
                const QRgb* column = columns[(j + c) % 3];
                for (int k = 0; k < 3; ++k) {
                    if (filter.w[k][c])
                        sum.add(column[k], filter.w[k][c]);
                }
            }
            out[j] = sum.result();
        }
    }
}

void colorizeBuffer(QImage& image, const IterationBuffer& buffer, QRect source, const ColorMap& map,
                    int level)
{
    colorizeBufferTo(image, source.topLeft(), buffer, source, map, level);
}
