#ifndef ITERATIONBUFFER_H
#define ITERATIONBUFFER_H

#include <QList>
#include <QRect>
#include <QSize>

// Iteration values of one result, handed from the engine to whoever colours them.
// Cell (column c, row r) is data()[c + r * stride()]. Owned data must come from
// new double[] and is freed with delete[]. Used on one thread at a time.
class IterationBuffer
{
public:
    IterationBuffer() = default;
    ~IterationBuffer();
    IterationBuffer(const IterationBuffer&) = delete;
    IterationBuffer& operator=(const IterationBuffer&) = delete;

    // Takes data as owned (freeing the old owned data) and empties the dirty list.
    void adopt(double* data, int stride, QSize size);
    // Like adopt, but the data stays its lender's.
    void borrow(double* data, int stride, QSize size);
    // Frees owned data and returns to the empty state.
    void clear();

    void setDirtyRects(const QList<QRect>& rects);
    void setDirtyRect(const QRect& rect);

    double* data() const { return m_data; }
    bool isOwned() const { return m_owned; }
    int stride() const { return m_stride; }
    QSize size() const { return m_size; }
    const QList<QRect>& dirtyRects() const { return m_dirtyRects; }

private:
    void take(double* data, bool owned, int stride, QSize size);

    double* m_data = nullptr;
    bool m_owned = false;
    int m_stride = 0;
    QSize m_size{-1, -1};
    QList<QRect> m_dirtyRects;
};

#endif
