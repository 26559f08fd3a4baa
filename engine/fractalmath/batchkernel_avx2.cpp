// Built with AVX2 (and without fused multiply-add): four doubles per vector. Called only
// on processors that have AVX2.
#include "batchkernel.h"

namespace FractalMath {

BatchFunction avx2BatchFunction(int n, int formula)
{
    return batchFunctionFor<4, 3>(n, formula);
}

}
