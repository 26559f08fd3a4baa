#ifndef ANIMATIONPHASES_H
#define ANIMATIONPHASES_H

class QDataStream;

// The current colour animation phases, each in [0, 1]; phase1 is added to the colour offset.
struct AnimationPhases
{
    double phase1 = 0.0;
    double phase2 = 0.0;
};

QDataStream& operator<<(QDataStream& stream, const AnimationPhases& phases);
QDataStream& operator>>(QDataStream& stream, AnimationPhases& phases);

#endif
