/*
 * Compares and streams FractalType records; both look only at the fields that the kind and
 * exponent mode make meaningful.
 */
#include "fractaltype.h"

#include "fuzzycompare.h"

#include <QDataStream>

bool operator==(const FractalType& a, const FractalType& b)
{
    // The Julia constant counts only for Julia sets and is compared exactly. The integer exponent
    // is compared exactly and the real one relatively; any other mode ignores both exponents.
    if (a.kind != b.kind || a.exponentMode != b.exponentMode || a.formula != b.formula)
        return false;
    if (a.kind == FractalType::Julia
        && (a.juliaConstant.x() != b.juliaConstant.x() || a.juliaConstant.y() != b.juliaConstant.y()))
        return false;
    if (a.exponentMode == FractalType::IntegerExponent)
        return a.integerExponent == b.integerExponent;
    if (a.exponentMode == FractalType::RealExponent)
        return fuzzyCompare(a.realExponent, b.realExponent);
    return true;
}

QDataStream& operator<<(QDataStream& stream, const FractalType& type)
{
    // Each enum and the integer exponent take one signed byte. The Julia constant and the real
    // exponent are doubles, written only when the kind or mode uses them.
    stream << qint8(type.kind);
    if (type.kind == FractalType::Julia)
        stream << type.juliaConstant.x() << type.juliaConstant.y();
    stream << qint8(type.exponentMode);
    if (type.exponentMode == FractalType::IntegerExponent)
        stream << qint8(type.integerExponent);
    else if (type.exponentMode == FractalType::RealExponent)
        stream << type.realExponent;
    stream << qint8(type.formula);
    return stream;
}

// Fields that are absent from the stream keep whatever the target held.
QDataStream& operator>>(QDataStream& stream, FractalType& type)
{
    qint8 kind = 0;
    stream >> kind;
    type.kind = kind;
    if (type.kind == FractalType::Julia) {
        double x = 0.0;
        double y = 0.0;
        stream >> x >> y;
        type.juliaConstant = QPointF(x, y);
    }
    qint8 mode = 0;
    stream >> mode;
    type.exponentMode = mode;
    if (type.exponentMode == FractalType::IntegerExponent) {
        qint8 exponent = 0;
        stream >> exponent;
        type.integerExponent = exponent;
    } else if (type.exponentMode == FractalType::RealExponent) {
        stream >> type.realExponent;
    }
    qint8 formula = 0;
    stream >> formula;
    type.formula = formula;
    return stream;
}
