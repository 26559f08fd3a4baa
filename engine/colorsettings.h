/*
 * Declares ColorSettings with its defaults, comparison and streaming, registered as a metatype for
 * QVariant.
 */
#ifndef COLORSETTINGS_H
#define COLORSETTINGS_H

#include <QMetaType>

class QDataStream;

// How iteration values map onto the colour table (see ColorMap).
struct ColorSettings
{
    // Doubles the period and runs the table forward then back (see colorIndex).
    bool mirrored = false;
    // Flips the index to size − 1 − index.
    bool reversed = false;
    // Multiplies each value before the offset is added.
    double scale = 0.0;
    double offset = 0.0;
};

ColorSettings defaultColorSettings();

bool operator==(const ColorSettings& a, const ColorSettings& b);
inline bool operator!=(const ColorSettings& a, const ColorSettings& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const ColorSettings& settings);
QDataStream& operator>>(QDataStream& stream, ColorSettings& settings);

Q_DECLARE_METATYPE(ColorSettings)

#endif
