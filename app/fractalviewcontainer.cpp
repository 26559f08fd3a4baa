/*
 * Holds one view widget in a margin-free vertical layout. setView() swaps in a new view and
 * deletes the old one; setViewSize() resizes the container and lets its parent adjust to the new
 * size.
 */
#include "fractalviewcontainer.h"

#include <QVBoxLayout>

FractalViewContainer::FractalViewContainer(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("FractalViewContainer"));
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void FractalViewContainer::setView(QWidget* view)
{
    // This guard keeps a repeated call from deleting the very view it was given.
    if (view == m_view)
        return;
    delete m_view;
    m_view = view;
    if (m_view)
        m_layout->addWidget(m_view);
}

QSize FractalViewContainer::sizeHint() const
{
    return QSize(200, 200);
}

void FractalViewContainer::setViewSize(QSize size)
{
    resize(size);
    if (QWidget* parent = parentWidget())
        parent->adjustSize();
}

void FractalViewContainer::setViewSize(int width, int height)
{
    setViewSize(QSize(width, height));
}
