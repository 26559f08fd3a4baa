#ifndef COLORMAP_H
#define COLORMAP_H

#include "colorsettings.h"

#include <QRgb>

// Entries of every colour table the engine builds.
constexpr int colorTableSize = 16384;

// Maps iteration values through the colour settings onto a colour table;
// the value 0 (never escaped) gives the background.
struct ColorMap
{
    ColorMap(const QRgb* table, int size, QRgb background, const ColorSettings& settings);

    QRgb colorAt(double value) const;

    const QRgb* table;
    int size;
    QRgb background;
    ColorSettings settings;
};

#endif
