// Built for the baseline instruction set: two doubles per vector.
#include "batchkernel.h"

namespace FractalMath {

BatchFunction sse2BatchFunction(int n, int formula)
{
    return batchFunctionFor<2, 4>(n, formula);
}

}
