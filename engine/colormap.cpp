/*
 * Looks up table colours for iteration values.
 */
#include "colormap.h"

#include "colorindex.h"

ColorMap::ColorMap(const QRgb* table, int size, QRgb background, const ColorSettings& settings)
    : table(table), size(size), background(background), settings(settings)
{
}

QRgb ColorMap::colorAt(double value) const
{
    // A zero value or an empty table gives the background, so the table is never indexed when size
    // ≤ 0.
    if (value == 0.0 || size <= 0)
        return background;
    return table[colorIndex(value, settings, size)];
}
