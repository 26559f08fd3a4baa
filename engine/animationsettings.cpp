/*
 * Compares and streams the animation settings. Equality counts two speeds within fuzzy tolerance
 * as equal.
 */
#include "animationsettings.h"

#include "fuzzycompare.h"

#include <QDataStream>

bool operator==(const AnimationSettings& a, const AnimationSettings& b)
{
    // The flags must match exactly, while speeds go through fuzzyCompare so a tiny floating-point
    // difference does not count as a change.
    return a.phase1Enabled == b.phase1Enabled && a.phase2Enabled == b.phase2Enabled
        && fuzzyCompare(a.phase1Speed, b.phase1Speed) && fuzzyCompare(a.phase2Speed, b.phase2Speed);
}

QDataStream& operator<<(QDataStream& stream, const AnimationSettings& settings)
{
    return stream << settings.phase1Enabled << settings.phase2Enabled << settings.phase1Speed
                  << settings.phase2Speed;
}

QDataStream& operator>>(QDataStream& stream, AnimationSettings& settings)
{
    // Reads the fields in exactly the order operator<< writes them.
    return stream >> settings.phase1Enabled >> settings.phase2Enabled >> settings.phase1Speed
                  >> settings.phase2Speed;
}
