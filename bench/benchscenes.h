#ifndef BENCHSCENES_H
#define BENCHSCENES_H

#include "calculationsettings.h"
#include "fractaltype.h"
#include "position.h"

#include <QSize>
#include <QString>
#include <QVector>

// The fixed scenes every benchmark measures: the default Mandelbrot view and three
// built-in bookmarks, each at 1920 x 1080 with the default calculation settings.
struct BenchScene
{
    QString name;
    FractalType type;
    Position position;
};

const QVector<BenchScene>& benchScenes();
QSize benchViewSize();

// Kernel iterations (z updates) the point needs under the scene's type and limit,
// counted with plain complex arithmetic; for the figures only, never for results.
qint64 kernelIterations(const FractalType& type, double x, double y, int maxIterations);

#endif
