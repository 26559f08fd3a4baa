/*
 * Compares and streams a bookmark as its fractal type followed by its position.
 */
#include "bookmark.h"

#include <QDataStream>

bool operator==(const Bookmark& a, const Bookmark& b)
{
    return a.fractalType == b.fractalType && a.position == b.position;
}

QDataStream& operator<<(QDataStream& stream, const Bookmark& bookmark)
{
    return stream << bookmark.fractalType << bookmark.position;
}

QDataStream& operator>>(QDataStream& stream, Bookmark& bookmark)
{
    return stream >> bookmark.fractalType >> bookmark.position;
}
