#ifndef ANIMATIONSETTINGS_H
#define ANIMATIONSETTINGS_H

class QDataStream;

// The colour animation of a document: which phases run and how fast (cycles per second).
struct AnimationSettings
{
    bool phase1Enabled = false;
    bool phase2Enabled = false;
    double phase1Speed = 0.0;
    double phase2Speed = 0.0;
};

bool operator==(const AnimationSettings& a, const AnimationSettings& b);
inline bool operator!=(const AnimationSettings& a, const AnimationSettings& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const AnimationSettings& settings);
QDataStream& operator>>(QDataStream& stream, AnimationSettings& settings);

#endif
