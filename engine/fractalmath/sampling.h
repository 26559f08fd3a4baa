#ifndef FRACTALMATH_SAMPLING_H
#define FRACTALMATH_SAMPLING_H

struct BufferRegion;
struct PlaneMapping;

namespace FractalMath {

class CalculationMethod;

// The three steps that fill a region of 3k + 1 x 3k + 1 cells, always called in this
// order with the same mapping, method and limit. None allocates or locks.

// Evaluates every third cell in both directions.
void sampleGrid(const PlaneMapping& mapping, BufferRegion& region, CalculationMethod* method,
                int maxIterations);
// Fills the cells between the samples by linear interpolation, rows first.
void interpolateGrid(BufferRegion& region);
// Evaluates exactly the cells between samples that differ by more than detail, or where
// exactly one of them is inside the set.
void refineGrid(const PlaneMapping& mapping, BufferRegion& region, CalculationMethod* method,
                int maxIterations, double detail);

// Whether two sample values call for exact evaluation between them. Symmetric: two
// NaN values never differ, a NaN and a number always do.
bool samplesDiffer(double a, double b, double detail);

}

#endif
