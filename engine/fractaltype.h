/*
 * Declares the FractalType record with a field-order constructor, equality and stream operators,
 * and registers it as a Qt metatype.
 */
#ifndef FRACTALTYPE_H
#define FRACTALTYPE_H

#include "fractalmath/formula.h"

#include <QMetaType>
#include <QPointF>

class QDataStream;

// Which iteration to run: Mandelbrot or Julia set, exponent and formula.
struct FractalType
{
    enum Kind { Mandelbrot = 0, Julia = 1 };
    enum ExponentMode { IntegerExponent = 0, RealExponent = 1 };

    // Kind, mode and formula are plain ints, so values read from a stream that fall outside the
    // enums are kept as read.
    int kind = Mandelbrot;
    QPointF juliaConstant;
    int exponentMode = IntegerExponent;
    // Both exponents are held; exponentMode decides which one is used, compared and streamed.
    int integerExponent = 0;
    double realExponent = 0.0;
    int formula = FractalMath::Normal;
};

// A fractal type from its fields, in the order they are streamed.
inline FractalType makeFractalType(int kind, QPointF juliaConstant, int exponentMode, int integerExponent,
                                   double realExponent, int formula)
{
    FractalType type;
    type.kind = kind;
    type.juliaConstant = juliaConstant;
    type.exponentMode = exponentMode;
    type.integerExponent = integerExponent;
    type.realExponent = realExponent;
    type.formula = formula;
    return type;
}

bool operator==(const FractalType& a, const FractalType& b);
inline bool operator!=(const FractalType& a, const FractalType& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const FractalType& type);
QDataStream& operator>>(QDataStream& stream, FractalType& type);

Q_DECLARE_METATYPE(FractalType)

#endif
