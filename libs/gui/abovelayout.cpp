/*
 * Lays out its items as an offset pile. Every item gets the same size, and each is shifted one
 * spacing step right and down from the one before, so both size figures grow with the item count.
 */
#include "abovelayout.h"

namespace vrn {

AboveLayout::AboveLayout(QWidget* parent)
    : QLayout(parent)
{
}

AboveLayout::~AboveLayout()
{
    // Deletes the layout items it holds. takeAt returns null once the list is empty, which ends
    // the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void AboveLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int AboveLayout::count() const
{
    return m_items.size();
}

QLayoutItem* AboveLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* AboveLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize AboveLayout::sizeHint() const
{
    // With no items the hint is empty. Otherwise it starts from a floor of 100 by 70, takes the
    // largest item hint in each direction and adds one spacing per item. Three items of 200 by 50
    // with spacing 6 give 218 by 88.
    const int n = m_items.size();
    if (n == 0)
        return QSize(0, 0);
    int w = 100;
    int h = 70;
    for (const QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        w = qMax(w, hint.width());
        h = qMax(h, hint.height());
    }
    const int s = spacing();
    return QSize(w + n * s, h + n * s);
}

QSize AboveLayout::minimumSize() const
{
    const int n = m_items.size();
    int w = 0;
    int h = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize minimum = item->minimumSize();
        w = qMax(w, minimum.width());
        h = qMax(h, minimum.height());
    }
    const int s = spacing();
    return QSize(w + n * s, h + n * s);
}

void AboveLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int n = m_items.size();
    if (n == 0)
        return;
    const int s = spacing();
    // Each item gets the full rectangle less one spacing for every item after the first. With a
    // 300 by 200 rectangle, three items and spacing 6, each item is 288 by 188, placed at offsets
    // 0, 6 and 12.
    const QSize size(rect.width() - (n - 1) * s, rect.height() - (n - 1) * s);
    for (int i = 0; i < n; ++i)
        m_items.at(i)->setGeometry(QRect(QPoint(rect.x() + i * s, rect.y() + i * s), size));
}

} // namespace vrn
