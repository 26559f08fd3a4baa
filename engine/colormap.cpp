#include "colormap.h"

#include <cmath>

namespace {

// trunc(scaled) floor-modulo period; values that are not representable as an int give 0.
int tableIndex(double scaled, int period)
{
    if (!(scaled > -2147483649.0 && scaled < 2147483648.0))
        return 0;
    const int index = static_cast<int>(scaled) % period;
    return index < 0 ? index + period : index;
}

}

ColorMap::ColorMap(const QRgb* table, int size, QRgb background, const ColorSettings& settings)
    : table(table), size(size), background(background), settings(settings)
{
}

QRgb ColorMap::colorAt(double value) const
{
    if (value == 0.0 || size <= 0)
        return background;
    int c;
    if (settings.mirrored) {
        c = tableIndex((value * settings.scale + 2.0 * settings.offset) * size, 2 * size);
        if (c >= size)
            c = 2 * size - 1 - c;
    } else {
        c = tableIndex((value * settings.scale + settings.offset) * size, size);
    }
    if (settings.reversed)
        c = size - 1 - c;
    return table[c];
}
