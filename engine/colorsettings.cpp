/*
 * Supplies default colour settings, compares them, and streams the flags before scale and offset.
 */
#include "colorsettings.h"

#include "fuzzycompare.h"

#include <QDataStream>

ColorSettings defaultColorSettings()
{
    ColorSettings settings;
    // Scale 0.076 and offset 0 are the defaults, while a bare ColorSettings has scale 0.
    settings.scale = 0.076;
    settings.offset = 0.0;
    return settings;
}

bool operator==(const ColorSettings& a, const ColorSettings& b)
{
    // The flags must match exactly, while scale and offset are compared fuzzily.
    return a.mirrored == b.mirrored && a.reversed == b.reversed && fuzzyCompare(a.scale, b.scale)
        && fuzzyCompare(a.offset, b.offset);
}

QDataStream& operator<<(QDataStream& stream, const ColorSettings& settings)
{
    return stream << settings.mirrored << settings.reversed << settings.scale << settings.offset;
}

QDataStream& operator>>(QDataStream& stream, ColorSettings& settings)
{
    return stream >> settings.mirrored >> settings.reversed >> settings.scale >> settings.offset;
}
