#ifndef BUFFERREGION_H
#define BUFFERREGION_H

#include <QRect>

// A strided window into an array of doubles, one double per cell, rows one after
// another. The sampling steps need width and height of the form 3k + 1.
struct BufferRegion
{
    double* data = nullptr; // the region's top-left cell; not owned
    int stride = 0;         // doubles from one row to the next
    int width = 0;
    int height = 0;
};

// The region of the rectangle rect inside a buffer that starts at buffer and has the given stride.
inline BufferRegion bufferRegion(double* buffer, int stride, const QRect& rect)
{
    BufferRegion region;
    region.data = buffer + rect.left() + static_cast<qptrdiff>(stride) * rect.top();
    region.stride = stride;
    region.width = rect.width();
    region.height = rect.height();
    return region;
}

#endif
