#pragma once

#include "vrngui_export.h"

#include <QLayout>
#include <QList>

namespace vrn {

// Stacks its items like a pile of cards: all the same size, the first in the
// top-left corner, each further one shifted right and down by the spacing.
class VRNGUI_EXPORT AboveLayout : public QLayout
{
    Q_OBJECT
public:
    explicit AboveLayout(QWidget* parent = nullptr);
    ~AboveLayout() override;

    void addItem(QLayoutItem* item) override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;

private:
    QList<QLayoutItem*> m_items;
};

} // namespace vrn
