#include "sampling.h"

#include "bufferregion.h"
#include "calculationmethod.h"
#include "planemapping.h"

#include <cmath>

namespace FractalMath {

namespace {

constexpr double oneThird = 1.0 / 3.0;
constexpr double twoThirds = 2.0 / 3.0;

// Evaluates the cell in column j and row i of the region.
inline void evaluate(const PlaneMapping& m, BufferRegion& region, CalculationMethod* method,
                     int maxIterations, int i, int j)
{
    const double x = m.originX + j * m.stepCos + i * m.stepSin;
    const double y = m.originY - j * m.stepSin + i * m.stepCos;
    region.data[j + static_cast<qptrdiff>(i) * region.stride] = method->calculate(x, y, maxIterations);
}

inline double* row(BufferRegion& region, int i)
{
    return region.data + static_cast<qptrdiff>(i) * region.stride;
}

}

bool samplesDiffer(double a, double b, double detail)
{
    const bool aIsNan = std::isnan(a);
    const bool bIsNan = std::isnan(b);
    if (aIsNan || bIsNan)
        return aIsNan != bIsNan;
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    return (lo == 0.0 && hi != 0.0) || hi - lo > detail;
}

void sampleGrid(const PlaneMapping& mapping, BufferRegion& region, CalculationMethod* method,
                int maxIterations)
{
    for (int i = 0; i < region.height; i += 3) {
        for (int j = 0; j < region.width; j += 3)
            evaluate(mapping, region, method, maxIterations, i, j);
    }
}

void interpolateGrid(BufferRegion& region)
{
    for (int i = 0; i < region.height; i += 3) {
        double* cells = row(region, i);
        for (int j = 0; j < region.width - 3; j += 3) {
            const double a = cells[j];
            const double b = cells[j + 3];
            cells[j + 1] = twoThirds * a + oneThird * b;
            cells[j + 2] = oneThird * a + twoThirds * b;
        }
    }
    if (region.height < 4)
        return;
    for (int i = 0; i < region.height - 3; i += 3) {
        const double* top = row(region, i);
        const double* bottom = row(region, i + 3);
        double* first = row(region, i + 1);
        double* second = row(region, i + 2);
        for (int j = 0; j < region.width; ++j) {
            first[j] = twoThirds * top[j] + oneThird * bottom[j];
            second[j] = oneThird * top[j] + twoThirds * bottom[j];
        }
    }
}

void refineGrid(const PlaneMapping& mapping, BufferRegion& region, CalculationMethod* method,
                int maxIterations, double detail)
{
    const int width = region.width;
    const int height = region.height;
    if (width > 3) {
        for (int i = 0; i < height; i += 3) {
            const double* cells = row(region, i);
            for (int j = 0; j < width - 3; j += 3) {
                if (samplesDiffer(cells[j], cells[j + 3], detail)) {
                    evaluate(mapping, region, method, maxIterations, i, j + 1);
                    evaluate(mapping, region, method, maxIterations, i, j + 2);
                }
            }
        }
    }
    if (height <= 3)
        return;
    for (int i = 0; i < height - 3; i += 3) {
        const double* top = row(region, i);
        const double* bottom = row(region, i + 3);
        for (int j = 0; j < width; j += 3) {
            if (samplesDiffer(top[j], bottom[j], detail)) {
                evaluate(mapping, region, method, maxIterations, i + 1, j);
                evaluate(mapping, region, method, maxIterations, i + 2, j);
            }
        }
    }
    if (width <= 3)
        return;
    for (int i = 0; i < height - 3; i += 3) {
        const double* top = row(region, i);
        const double* bottom = row(region, i + 3);
        for (int j = 0; j < width - 3; j += 3) {
            const bool edgeDiffers = samplesDiffer(top[j], top[j + 3], detail)
                || samplesDiffer(bottom[j], bottom[j + 3], detail)
                || samplesDiffer(top[j], bottom[j], detail)
                || samplesDiffer(top[j + 3], bottom[j + 3], detail);
            if (!edgeDiffers)
                continue;
            for (int r = i + 1; r <= i + 2; ++r) {
                evaluate(mapping, region, method, maxIterations, r, j + 1);
                evaluate(mapping, region, method, maxIterations, r, j + 2);
            }
        }
    }
}

}
