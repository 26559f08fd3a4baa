#ifndef RENDERSETTINGS_H
#define RENDERSETTINGS_H

#include <QMetaType>

class QDataStream;

// The colour filter level (0 None, 1 Low, 2 Medium, 3 High) and three reserved
// fields that are carried along but not computed with.
struct RenderSettings
{
    enum Antialiasing { None = 0, Low = 1, Medium = 2, High = 3 };

    int antialiasing = None;
    int reserved1 = 0;
    double reserved2 = 0.0;
    double reserved3 = 0.0;
};

RenderSettings defaultRenderSettings();

bool operator==(const RenderSettings& a, const RenderSettings& b);
inline bool operator!=(const RenderSettings& a, const RenderSettings& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const RenderSettings& settings);
QDataStream& operator>>(QDataStream& stream, RenderSettings& settings);

Q_DECLARE_METATYPE(RenderSettings)

#endif
