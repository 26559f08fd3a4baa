#include "sampling.h"

#include "bufferregion.h"
#include "calculationmethod.h"
#include "planemapping.h"

#include <cmath>

namespace FractalMath {

namespace {

constexpr double oneThird = 1.0 / 3.0;
constexpr double twoThirds = 2.0 / 3.0;

// Collects cells to evaluate and evaluates them a batch at a time, so that the vector
// loops get many independent points at once. Fixed scratch on the caller's stack: nothing
// is allocated. Every cell's value is its own calculate(), whatever the order.
class CellBatch
{
public:
    CellBatch(const PlaneMapping& mapping, BufferRegion& region, CalculationMethod* method, int maxIterations)
        : m_mapping(mapping), m_region(region), m_method(method), m_maxIterations(maxIterations)
    {
    }
    ~CellBatch() { flush(); }

    // Queues the cell in column j and row i of the region.
    void add(int i, int j)
    {
        m_xs[m_count] = m_mapping.originX + j * m_mapping.stepCos + i * m_mapping.stepSin;
        m_ys[m_count] = m_mapping.originY - j * m_mapping.stepSin + i * m_mapping.stepCos;
        m_targets[m_count] = m_region.data + j + static_cast<qptrdiff>(i) * m_region.stride;
        if (++m_count == capacity)
            flush();
    }

    void flush()
    {
        if (m_count == 0)
            return;
        m_method->calculateBatch(m_xs, m_ys, m_values, m_count, m_maxIterations);
        for (int n = 0; n < m_count; ++n)
            *m_targets[n] = m_values[n];
        m_count = 0;
    }

private:
    static constexpr int capacity = 512;

    const PlaneMapping& m_mapping;
    BufferRegion& m_region;
    CalculationMethod* m_method;
    int m_maxIterations;
    int m_count = 0;
    double m_xs[capacity];
    double m_ys[capacity];
    double m_values[capacity];
    double* m_targets[capacity];
};

// Whether two samples differ: exactly one of them NaN; or, both numbers, exactly one
// of them zero or further apart than detail. Without branches: the outcome follows the
// picture's edges, which no branch predictor foresees.
inline bool differ(double a, double b, double detail)
{
    const bool aIsNan = a != a;
    const bool bIsNan = b != b;
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    const bool numbersDiffer = ((lo == 0.0) & (hi != 0.0)) | (hi - lo > detail);
    return (aIsNan ^ bIsNan) | (!(aIsNan | bIsNan) & numbersDiffer);
}

inline double* row(BufferRegion& region, int i)
{
    return region.data + static_cast<qptrdiff>(i) * region.stride;
}

}

bool samplesDiffer(double a, double b, double detail)
{
    return differ(a, b, detail);
}

void sampleGrid(const PlaneMapping& mapping, BufferRegion& region, CalculationMethod* method,
                int maxIterations)
{
    CellBatch batch(mapping, region, method, maxIterations);
    for (int i = 0; i < region.height; i += 3) {
        for (int j = 0; j < region.width; j += 3)
            batch.add(i, j);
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
    // Every decision below reads sample cells only, which this step never writes, so
    // the cells can be collected first and evaluated in batches.
    CellBatch batch(mapping, region, method, maxIterations);
    const int width = region.width;
    const int height = region.height;
    if (width > 3) {
        for (int i = 0; i < height; i += 3) {
            const double* cells = row(region, i);
            for (int j = 0; j < width - 3; j += 3) {
                if (differ(cells[j], cells[j + 3], detail)) {
                    batch.add(i, j + 1);
                    batch.add(i, j + 2);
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
            if (differ(top[j], bottom[j], detail)) {
                batch.add(i + 1, j);
                batch.add(i + 2, j);
            }
        }
    }
    if (width <= 3)
        return;
    for (int i = 0; i < height - 3; i += 3) {
        const double* top = row(region, i);
        const double* bottom = row(region, i + 3);
        // A block's right edge is the next block's left edge.
        bool leftDiffers = differ(top[0], bottom[0], detail);
        for (int j = 0; j < width - 3; j += 3) {
            const bool rightDiffers = differ(top[j + 3], bottom[j + 3], detail);
            const bool edgeDiffers = differ(top[j], top[j + 3], detail)
                | differ(bottom[j], bottom[j + 3], detail) | leftDiffers | rightDiffers;
            leftDiffers = rightDiffers;
            if (!edgeDiffers)
                continue;
            for (int r = i + 1; r <= i + 2; ++r) {
                batch.add(r, j + 1);
                batch.add(r, j + 2);
            }
        }
    }
}

}
