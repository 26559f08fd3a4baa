#ifndef FRACTALMATH_FORMULA_H
#define FRACTALMATH_FORMULA_H

namespace FractalMath {

// The transform applied to z before every power.
enum Formula {
    Normal = 0,            // z^p + c
    Conjugate = 1,         // conj(z)^p + c
    Absolute = 2,          // (|Re z| + i|Im z|)^p + c
    AbsoluteImaginary = 3  // (Re z + i|Im z|)^p + c
};

}

#endif
