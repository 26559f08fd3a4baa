#ifndef CALCULATIONSETTINGS_H
#define CALCULATIONSETTINGS_H

#include <QMetaType>

class QDataStream;

// How hard to compute: depth sets the iteration limit, detail the refinement threshold.
struct CalculationSettings
{
    double depth = 0.0;
    double detail = 0.0;
};

CalculationSettings defaultCalculationSettings();

bool operator==(const CalculationSettings& a, const CalculationSettings& b);
inline bool operator!=(const CalculationSettings& a, const CalculationSettings& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const CalculationSettings& settings);
QDataStream& operator>>(QDataStream& stream, CalculationSettings& settings);

Q_DECLARE_METATYPE(CalculationSettings)

#endif
