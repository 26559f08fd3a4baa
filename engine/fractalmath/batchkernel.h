#ifndef FRACTALMATH_BATCHKERNEL_H
#define FRACTALMATH_BATCHKERNEL_H

// The vector loop of the integer-exponent kernels, included once per instruction set by
// the file built for it. Each lane iterates one point with exactly the scalar loop's
// arithmetic (kernelsteps.h); a lane whose point escapes or reaches the limit is finished
// with the scalar smoothing formula and takes the next point, so every lane stays busy.
// Several vectors are in flight at once to hide the latency of the arithmetic.

#include "kernelpath.h"
#include "kernelsteps.h"

#include <immintrin.h>

#include <climits>

namespace FractalMath {
namespace {

template<int Width>
struct Lanes;

template<>
struct Lanes<2>
{
    typedef double Vector __attribute__((vector_size(16)));
    typedef long long Mask __attribute__((vector_size(16)));
    static bool any(Mask m) { return _mm_movemask_pd(reinterpret_cast<__m128d>(m)) != 0; }
};

#ifdef __AVX2__
template<>
struct Lanes<4>
{
    typedef double Vector __attribute__((vector_size(32)));
    typedef long long Mask __attribute__((vector_size(32)));
    static bool any(Mask m) { return _mm256_movemask_pd(reinterpret_cast<__m256d>(m)) != 0; }
};
#endif

template<int Width, int Count, int N, int F>
void iterateBatch(const double* xs, const double* ys, double* values, int count, int maxIterations,
                  const double* julia)
{
    typedef typename Lanes<Width>::Vector Vector;
    typedef typename Lanes<Width>::Mask Mask;
    constexpr int lanes = Width * Count;

    if (maxIterations <= 0) {
        for (int i = 0; i < count; ++i)
            values[i] = 0.0;
        return;
    }
    const int limit = maxIterations - 1;

    Vector x[Count], y[Count], cx[Count], cy[Count];
    int point[lanes]; // the point in each lane, -1 when idle
    // The clock counts the steps of the whole batch, which may exceed the int range when the
    // limit is large; a lane's index is clock - start, at most the limit.
    long long start[lanes];
    long long clock = 0;
    int next = 0;
    int active = 0;

    const auto load = [&](int lane) {
        const int v = lane / Width;
        const int l = lane % Width;
        if (next < count) {
            x[v][l] = xs[next];
            y[v][l] = ys[next];
            cx[v][l] = julia ? julia[0] : xs[next];
            cy[v][l] = julia ? julia[1] : ys[next];
            start[lane] = clock;
            point[lane] = next++;
            ++active;
        } else {
            // An idle lane sits at 0 with c = 0: it never escapes.
            x[v][l] = y[v][l] = cx[v][l] = cy[v][l] = 0.0;
            point[lane] = -1;
        }
    };
    for (int lane = 0; lane < lanes; ++lane)
        load(lane);

    while (active > 0) {
        // The clock at which the first lane reaches the limit.
        long long deadline = LLONG_MAX;
        for (int lane = 0; lane < lanes; ++lane) {
            if (point[lane] >= 0 && start[lane] + limit < deadline)
                deadline = start[lane] + limit;
        }
        Mask escaped[Count];
        for (;;) {
            Vector xx[Count], yy[Count];
            Mask any = {};
            for (int v = 0; v < Count; ++v) {
                xx[v] = x[v] * x[v];
                yy[v] = y[v] * y[v];
                escaped[v] = xx[v] + yy[v] >= bailout;
                any |= escaped[v];
            }
            if (Lanes<Width>::any(any) || clock == deadline)
                break;
            for (int v = 0; v < Count; ++v) {
                Vector u = x[v];
                Vector w = y[v];
                applyFormula<F>(u, w);
                Vector px, py;
                integerPower<N>(u, w, xx[v], yy[v], px, py);
                x[v] = px + cx[v];
                y[v] = py + cy[v];
            }
            ++clock;
        }
        for (int v = 0; v < Count; ++v) {
            for (int l = 0; l < Width; ++l) {
                const int lane = v * Width + l;
                if (point[lane] < 0)
                    continue;
                const int k = static_cast<int>(clock - start[lane]);
                if (escaped[v][l])
                    values[point[lane]] = escapeValue(k, x[v][l], y[v][l], lnOfExponent(N));
                else if (k == limit)
                    values[point[lane]] = 0.0;
                else
                    continue;
                --active;
                load(lane);
            }
        }
    }
}

template<int Width, int Count, int N>
BatchFunction batchFunctionFor(int formula)
{
    switch (formula) {
    case Normal: return iterateBatch<Width, Count, N, Normal>;
    case Conjugate: return iterateBatch<Width, Count, N, Conjugate>;
    case Absolute: return iterateBatch<Width, Count, N, Absolute>;
    case AbsoluteImaginary: return iterateBatch<Width, Count, N, AbsoluteImaginary>;
    }
    return nullptr;
}

template<int Width, int Count>
BatchFunction batchFunctionFor(int n, int formula)
{
    switch (n) {
    case 2: return batchFunctionFor<Width, Count, 2>(formula);
    case 3: return batchFunctionFor<Width, Count, 3>(formula);
    case 4: return batchFunctionFor<Width, Count, 4>(formula);
    case 5: return batchFunctionFor<Width, Count, 5>(formula);
    case 6: return batchFunctionFor<Width, Count, 6>(formula);
    }
    return nullptr;
}

}
}

#endif
