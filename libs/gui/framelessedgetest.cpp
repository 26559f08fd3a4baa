/*
 * Classifies a point against the frame band of a rectangle, setting a flag for each edge and for
 * each corner where two edges meet.
 */
#include "framelessedgetest.h"

#include <QPoint>
#include <QRect>

namespace vrn {

void FramelessEdgeTest::reset()
{
    *this = FramelessEdgeTest();
}

void FramelessEdgeTest::update(const QPoint& point, const QRect& rect, int borderWidth)
{
    const int x = point.x();
    const int y = point.y();
    // QRect::right() and bottom() are the last pixel column and row.
    left = x >= rect.left() && x <= rect.left() + borderWidth;
    // With a rectangle at 0,0 of 100 by 100 and border 5, right covers x 95 to 100 and left covers
    // x 0 to 5, so each band is six pixels wide.
    right = x >= rect.right() + 1 - borderWidth && x <= rect.right() + 1;
    top = y >= rect.top() && y <= rect.top() + borderWidth;
    bottom = y >= rect.bottom() + 1 - borderWidth && y <= rect.bottom() + 1;
    topLeft = top && left;
    bottomLeft = bottom && left;
    topRight = top && right;
    bottomRight = bottom && right;
    onEdges = left || right || top || bottom;
}

} // namespace vrn
