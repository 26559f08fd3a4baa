/*
 * Declares Bookmark, a fractal type with a position, and its equality and stream operators.
 * Q_DECLARE_METATYPE lets a QVariant hold one.
 */
#ifndef BOOKMARK_H
#define BOOKMARK_H

#include "fractaltype.h"
#include "position.h"

#include <QMetaType>

class QDataStream;

// A fractal type together with a position.
struct Bookmark
{
    FractalType fractalType;
    Position position;
};

bool operator==(const Bookmark& a, const Bookmark& b);
inline bool operator!=(const Bookmark& a, const Bookmark& b) { return !(a == b); }

QDataStream& operator<<(QDataStream& stream, const Bookmark& bookmark);
QDataStream& operator>>(QDataStream& stream, Bookmark& bookmark);

Q_DECLARE_METATYPE(Bookmark)

#endif
