#pragma once

#include "vrngui_export.h"

class QPoint;
class QRect;

namespace vrn {

// Which parts of a widget's frame band a point lies on. Each band reaches
// borderWidth pixels inwards from the edge and one pixel beyond the right and
// bottom edges (both ends inclusive).
struct VRNGUI_EXPORT FramelessEdgeTest
{
    bool onEdges = false;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool topLeft = false;
    bool bottomLeft = false;
    bool topRight = false;
    bool bottomRight = false;

    void reset();
    void update(const QPoint& point, const QRect& rect, int borderWidth);
};

} // namespace vrn
