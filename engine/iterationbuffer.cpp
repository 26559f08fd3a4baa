/*
 * Attaches a block of iteration values to the buffer as owned data (adopt) or lent data (borrow),
 * or detaches it (clear). All three go through take, which frees the old data only when the buffer
 * owned it, then resets the stride, size and dirty list.
 */
#include "iterationbuffer.h"

IterationBuffer::~IterationBuffer()
{
    clear();
}

void IterationBuffer::adopt(double* data, int stride, QSize size)
{
    take(data, true, stride, size);
}

void IterationBuffer::borrow(double* data, int stride, QSize size)
{
    take(data, false, stride, size);
}

void IterationBuffer::clear()
{
    take(nullptr, false, 0, QSize(-1, -1));
}

void IterationBuffer::setDirtyRects(const QList<QRect>& rects)
{
    m_dirtyRects = rects;
}

void IterationBuffer::setDirtyRect(const QRect& rect)
{
    m_dirtyRects = QList<QRect>{rect};
}

void IterationBuffer::take(double* data, bool owned, int stride, QSize size)
{
    // The pointer check keeps a second adopt of the same array from freeing the data it is about
    // to keep.
    if (m_owned && m_data != data)
        delete[] m_data;
    m_data = data;
    m_owned = owned;
    m_stride = stride;
    m_size = size;
    m_dirtyRects.clear();
}
