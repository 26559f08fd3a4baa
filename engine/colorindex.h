#ifndef COLORINDEX_H
#define COLORINDEX_H

#include "colorsettings.h"

// The table entry of a non-zero value under the colour settings (see ColorMap::colorAt):
// trunc(scaled value * size) taken floor-modulo the period (size, or 2 * size mirrored,
// then folded), reversed when asked; a scaled value not representable as an int gives 0.
inline int colorIndex(double value, const ColorSettings& settings, int size)
{
    const bool mirrored = settings.mirrored;
    const int period = mirrored ? 2 * size : size;
    const double scaled = (value * settings.scale + (mirrored ? 2.0 * settings.offset : settings.offset)) * size;
    int c = 0;
    if (scaled > -2147483649.0 && scaled < 2147483648.0) {
        const int whole = static_cast<int>(scaled);
        if ((period & (period - 1)) == 0) {
            c = whole & (period - 1); // floor-modulo for a power of two
        } else {
            c = whole % period;
            if (c < 0)
                c += period;
        }
    }
    if (mirrored && c >= size)
        c = period - 1 - c;
    if (settings.reversed)
        c = size - 1 - c;
    return c;
}

#endif
