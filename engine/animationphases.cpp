/*
 * Streams both phases in the fixed order phase1 then phase2, so reading mirrors writing.
 */
#include "animationphases.h"

#include <QDataStream>

QDataStream& operator<<(QDataStream& stream, const AnimationPhases& phases)
{
    return stream << phases.phase1 << phases.phase2;
}

QDataStream& operator>>(QDataStream& stream, AnimationPhases& phases)
{
    return stream >> phases.phase1 >> phases.phase2;
}
