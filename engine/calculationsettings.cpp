/*
 * Supplies default calculation settings and compares and streams them, depth before detail.
 */
#include "calculationsettings.h"

#include "fuzzycompare.h"

#include <QDataStream>

CalculationSettings defaultCalculationSettings()
{
    CalculationSettings settings;
    // Defaults are depth 2.5 and detail 0.9; a bare CalculationSettings starts with both at 0.
    settings.depth = 2.5;
    settings.detail = 0.9;
    return settings;
}

bool operator==(const CalculationSettings& a, const CalculationSettings& b)
{
    // Both values are compared fuzzily, so near-equal settings compare as equal.
    return fuzzyCompare(a.depth, b.depth) && fuzzyCompare(a.detail, b.detail);
}

QDataStream& operator<<(QDataStream& stream, const CalculationSettings& settings)
{
    return stream << settings.depth << settings.detail;
}

QDataStream& operator>>(QDataStream& stream, CalculationSettings& settings)
{
    return stream >> settings.depth >> settings.detail;
}
