#ifndef FRACTALMATH_KERNELPATH_H
#define FRACTALMATH_KERNELPATH_H

namespace FractalMath {

// The loops that evaluate batches of points with an integer exponent. Every path gives
// the same bits; Scalar is the plain point-by-point loop.
enum class KernelPath { Scalar, Sse2, Avx2 };

// Whether this processor and build can run the path.
bool isKernelPathSupported(KernelPath path);
// The fastest supported path: the one used unless another is chosen.
KernelPath fastestKernelPath();

KernelPath kernelPath();
// Chooses the path for every batch from now on (an unsupported path falls back to the
// fastest); for tests and measurements.
void setKernelPath(KernelPath path);

// One batch: values[i] for the points (xs[i], ys[i]); julia is the constant c, or null
// for the Mandelbrot set (c = the point).
using BatchFunction = void (*)(const double* xs, const double* ys, double* values, int count,
                               int maxIterations, const double* julia);

// The vector loop of the current path for exponent n and the formula; null on the scalar path.
BatchFunction batchFunction(int n, int formula);

}

#endif
