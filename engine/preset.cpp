/*
 * Compares and streams a colour preset field by field, in a fixed order: gradient, background
 * colour, then colour settings. The reading order must match the writing order, or preset files no
 * longer round-trip.
 */
#include "preset.h"

#include <QDataStream>

bool operator==(const Preset& a, const Preset& b)
{
    return a.gradient == b.gradient && a.backgroundColor == b.backgroundColor
        && a.colorSettings == b.colorSettings;
}

QDataStream& operator<<(QDataStream& stream, const Preset& preset)
{
    return stream << preset.gradient << preset.backgroundColor << preset.colorSettings;
}

QDataStream& operator>>(QDataStream& stream, Preset& preset)
{
    return stream >> preset.gradient >> preset.backgroundColor >> preset.colorSettings;
}
