/*
 * Gives the default render settings and compares and streams them. The stream form writes the two
 * integer fields as qint8 and the two doubles as they are. Equality is exact on the integers and
 * uses fuzzyCompare on the doubles.
 */
#include "rendersettings.h"

#include "fuzzycompare.h"

#include <QDataStream>

RenderSettings defaultRenderSettings()
{
    RenderSettings settings;
    settings.antialiasing = RenderSettings::Medium;
    settings.reserved1 = 1;
    settings.reserved2 = 0.14;
    settings.reserved3 = 24.0;
    return settings;
}

bool operator==(const RenderSettings& a, const RenderSettings& b)
{
    return a.antialiasing == b.antialiasing && a.reserved1 == b.reserved1
        && fuzzyCompare(a.reserved2, b.reserved2) && fuzzyCompare(a.reserved3, b.reserved3);
}

QDataStream& operator<<(QDataStream& stream, const RenderSettings& settings)
{
    // Narrowing to qint8 means a value outside -128..127 does not survive a round trip.
    return stream << qint8(settings.antialiasing) << qint8(settings.reserved1) << settings.reserved2
                  << settings.reserved3;
}

QDataStream& operator>>(QDataStream& stream, RenderSettings& settings)
{
    qint8 antialiasing = 0;
    qint8 reserved1 = 0;
    // The fields are read into qint8 locals in the written order, then widened back to int.
    stream >> antialiasing >> reserved1 >> settings.reserved2 >> settings.reserved3;
    settings.antialiasing = antialiasing;
    settings.reserved1 = reserved1;
    return stream;
}
