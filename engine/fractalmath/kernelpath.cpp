/*
 * Keeps the process-wide choice of batch loop in one atomic, starting at the fastest supported
 * path. batchFunction reads it with relaxed order on every call. Builds without x86 vector kernels
 * support only Scalar, and their batchFunction always returns null.
 */
#include "kernelpath.h"

#include <atomic>

namespace FractalMath {

#if defined(__x86_64__) || defined(__i386__)
BatchFunction sse2BatchFunction(int n, int formula);
BatchFunction avx2BatchFunction(int n, int formula);
#define SPIRELLE_VECTOR_KERNELS 1
#endif

namespace {

std::atomic<int>& chosenPath()
{
    // Function-local static, so it is initialised on first use, after the processor's features can
    // be queried.
    static std::atomic<int> path{int(fastestKernelPath())};
    return path;
}

}

bool isKernelPathSupported(KernelPath path)
{
#ifdef SPIRELLE_VECTOR_KERNELS
    __builtin_cpu_init(); // may be asked before the processor's features are read at start-up
#endif
    switch (path) {
    case KernelPath::Scalar:
        return true;
#ifdef SPIRELLE_VECTOR_KERNELS
    case KernelPath::Sse2:
        return __builtin_cpu_supports("sse2");
    case KernelPath::Avx2:
        return __builtin_cpu_supports("avx2");
#else
    case KernelPath::Sse2:
    case KernelPath::Avx2:
        return false;
#endif
    }
    // Reached only for a value outside the enum.
    return false;
}

KernelPath fastestKernelPath()
{
    if (isKernelPathSupported(KernelPath::Avx2))
        return KernelPath::Avx2;
    if (isKernelPathSupported(KernelPath::Sse2))
        return KernelPath::Sse2;
    return KernelPath::Scalar;
}

KernelPath kernelPath()
{
    return KernelPath(chosenPath().load(std::memory_order_relaxed));
}

void setKernelPath(KernelPath path)
{
    // An unsupported request stores the fastest path instead, so the stored path is always
    // runnable.
    chosenPath().store(int(isKernelPathSupported(path) ? path : fastestKernelPath()), std::memory_order_relaxed);
}

BatchFunction batchFunction(int n, int formula)
{
    switch (kernelPath()) {
    case KernelPath::Scalar:
        return nullptr;
#ifdef SPIRELLE_VECTOR_KERNELS
    case KernelPath::Sse2:
        return sse2BatchFunction(n, formula);
    case KernelPath::Avx2:
        return avx2BatchFunction(n, formula);
#else
    default:
        return nullptr;
#endif
    }
    return nullptr;
}

}
