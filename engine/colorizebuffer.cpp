#include "colorizebuffer.h"

#include "colorindex.h"
#include "colormap.h"
#include "iterationbuffer.h"

#include <QImage>
#include <algorithm>
#include <thread>
#include <vector>

namespace {

constexpr QRgb highNibbles = 0xF0F0F0;
constexpr QRgb lowNibbles = 0x0F0F0F;
constexpr QRgb opaque = 0xFF000000;

// Areas at least this large are coloured in bands on several threads.
constexpr int parallelArea = 1 << 18;
constexpr int minimumBandRows = 32;

// The part of source whose target pixels lie in the image and whose windows lie in the buffer.
QRect usableSource(const QImage& image, QPoint target, const IterationBuffer& buffer, QRect source)
{
    const QSize size = buffer.size();
    const QRect windows(0, 0, size.width() - 2, size.height() - 2);
    const QRect imageInSource = image.rect().translated(source.topLeft() - target);
    return source & windows & imageInSource;
}

// Colours `count` cells of a buffer row.
void colourCells(const double* cells, int count, const ColorMap& map, QRgb* colours)
{
    for (int i = 0; i < count; ++i) {
        const double value = cells[i];
        colours[i] = value == 0.0 ? map.background : map.table[colorIndex(value, map.settings, map.size)];
    }
}

// One output row from the colours of the three buffer rows around it. Each colour is split
// into its high and low nibbles, whose weighted sums cannot carry from one channel into the
// next; the filter is Σ w·high + (Σ w·low & 0xF0F0F0), shifted down by 4. The sums are
// integers, so grouping them by columns gives exactly the same result.
template<int Level>
void filterRow(const QRgb* top, const QRgb* middle, const QRgb* bottom, int width, QRgb* out)
{
    for (int j = 0; j < width; ++j) {
        const QRgb c = middle[j + 1];
        QRgb high;
        QRgb low;
        if constexpr (Level == 1) {
            const QRgb a = top[j + 1], b = bottom[j + 1], l = middle[j], r = middle[j + 2];
            high = (a & highNibbles) + (b & highNibbles) + (l & highNibbles) + (r & highNibbles) + 12 * (c & highNibbles);
            low = (a & lowNibbles) + (b & lowNibbles) + (l & lowNibbles) + (r & lowNibbles) + 12 * (c & lowNibbles);
        } else {
            QRgb cornersHigh = 0, cornersLow = 0, edgesHigh = 0, edgesLow = 0;
            for (const QRgb corner : {top[j], top[j + 2], bottom[j], bottom[j + 2]}) {
                cornersHigh += corner & highNibbles;
                cornersLow += corner & lowNibbles;
            }
            for (const QRgb edge : {top[j + 1], bottom[j + 1], middle[j], middle[j + 2]}) {
                edgesHigh += edge & highNibbles;
                edgesLow += edge & lowNibbles;
            }
            if constexpr (Level == 2) {
                high = cornersHigh + edgesHigh + 8 * (c & highNibbles);
                low = cornersLow + edgesLow + 8 * (c & lowNibbles);
            } else {
                high = cornersHigh + 2 * edgesHigh + 4 * (c & highNibbles);
                low = cornersLow + 2 * edgesLow + 4 * (c & lowNibbles);
            }
        }
        out[j] = ((high + (low & highNibbles)) >> 4) | opaque;
    }
}

// Colours output rows [first, last) of the usable source rectangle. Each buffer cell is
// coloured once (plus the two rows shared with the band above).
void colourBand(uchar* pixels, qsizetype bytesPerLine, QPoint target, const IterationBuffer& buffer,
                const QRect& source, const ColorMap& map, int level, int first, int last)
{
    const int width = source.width();
    const int stride = buffer.stride();
    const auto cells = [&](int row) {
        return buffer.data() + source.x() + static_cast<qptrdiff>(source.y() + row) * stride;
    };
    const auto outRow = [&](int row) {
        return reinterpret_cast<QRgb*>(pixels + (target.y() + row) * bytesPerLine) + target.x();
    };
    if (level == 0) {
        for (int r = first; r < last; ++r) {
            QRgb* out = outRow(r);
            colourCells(cells(r + 1) + 1, width, map, out);
            for (int j = 0; j < width; ++j)
                out[j] |= opaque;
        }
        return;
    }
    const int rowLength = width + 2;
    std::vector<QRgb> scratch(3 * size_t(rowLength));
    QRgb* rows[3] = {scratch.data(), scratch.data() + rowLength, scratch.data() + 2 * rowLength};
    colourCells(cells(first), rowLength, map, rows[0]);
    colourCells(cells(first + 1), rowLength, map, rows[1]);
    for (int r = first; r < last; ++r) {
        colourCells(cells(r + 2), rowLength, map, rows[2]);
        QRgb* out = outRow(r);
        switch (level) {
        case 1: filterRow<1>(rows[0], rows[1], rows[2], width, out); break;
        case 2: filterRow<2>(rows[0], rows[1], rows[2], width, out); break;
        default: filterRow<3>(rows[0], rows[1], rows[2], width, out); break;
        }
        std::rotate(rows, rows + 1, rows + 3);
    }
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
    // Detach once here: the bands write through this pointer on several threads.
    uchar* pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int rows = usable.height();
    const int threads = int(std::thread::hardware_concurrency());
    const int bands = usable.width() * rows >= parallelArea
        ? std::max(1, std::min(threads, rows / minimumBandRows))
        : 1;
    if (bands == 1) {
        colourBand(pixels, bytesPerLine, target, buffer, usable, map, level, 0, rows);
        return;
    }
    // Bands of rows on threads of their own (the task pool stays free for computing); the
    // calling thread takes the first band. Bands write disjoint rows of the image and only
    // read the buffer and the table.
    std::vector<std::thread> helpers;
    helpers.reserve(bands - 1);
    for (int band = 1; band < bands; ++band) {
        const int first = rows * band / bands;
        const int last = rows * (band + 1) / bands;
        helpers.emplace_back([&, first, last] {
            colourBand(pixels, bytesPerLine, target, buffer, usable, map, level, first, last);
        });
    }
    colourBand(pixels, bytesPerLine, target, buffer, usable, map, level, 0, rows / bands);
    for (std::thread& helper : helpers)
        helper.join();
}

void colorizeBuffer(QImage& image, const IterationBuffer& buffer, QRect source, const ColorMap& map,
                    int level)
{
    colorizeBufferTo(image, source.topLeft(), buffer, source, map, level);
}
