/*
 * Declares the colour preset record kept in the preset library, together with its equality and
 * stream operators. LibraryFile writes it with operator<< and reads it back with operator>>, then
 * RecordChecks decides whether the result can be used.
 */
#ifndef PRESET_H
#define PRESET_H

#include "colorsettings.h"
#include "gradient.h"

#include <QColor>
#include <QMetaType>

class QDataStream;

// A colour preset: gradient, background colour and colour mapping.
struct Preset
{
    Gradient gradient;
    QColor backgroundColor;
    ColorSettings colorSettings;
};

bool operator==(const Preset& a, const Preset& b);
inline bool operator!=(const Preset& a, const Preset& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const Preset& preset);
QDataStream& operator>>(QDataStream& stream, Preset& preset);

Q_DECLARE_METATYPE(Preset)

#endif
