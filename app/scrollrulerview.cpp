/*
 * Places the scroll area's viewport in the lower-right cell of a grid, with a horizontal ruler
 * above it, a vertical ruler to its left and a filled corner square where they meet. Dragging a
 * scroll bar moves that ruler's zero mark against the slider, and each resize sets both zero marks
 * from the content widget's position. The content widget starts as the viewport itself until
 * setWidget replaces it.
 */
#include "scrollrulerview.h"

#include "rulerwidget.h"

#include <QGridLayout>
#include <QScrollBar>

namespace {
const int rulerThickness = 20;
}

ScrollRulerView::ScrollRulerView(QWidget* parent)
    : QScrollArea(parent)
    , m_content(viewport())
    , m_horizontalRuler(new RulerWidget(RulerWidget::Horizontal, nullptr))
    , m_verticalRuler(new RulerWidget(RulerWidget::Vertical, nullptr))
{
    // Without these left and top margins the rulers in the grid would lie over the viewport.
    setViewportMargins(rulerThickness, rulerThickness, 0, 0);

    auto* corner = new QWidget;
    corner->setObjectName(QStringLiteral("ScrollRulerViewCornerWidget"));
    corner->setFixedSize(rulerThickness, rulerThickness);
    corner->setBackgroundRole(QPalette::Button);
    QPalette cornerPalette = corner->palette();
    cornerPalette.setBrush(QPalette::All, QPalette::Button, QColor(236, 233, 216));
    corner->setPalette(cornerPalette);
    corner->setAutoFillBackground(true);

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(m_horizontalRuler, 0, 1);
    grid->addWidget(m_verticalRuler, 1, 0);
    grid->addWidget(viewport(), 1, 1);
    setLayout(grid);

    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    connect(horizontalScrollBar(), &QScrollBar::sliderMoved, this, &ScrollRulerView::horzSliderMoved);
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, &ScrollRulerView::vertSliderMoved);
}

void ScrollRulerView::setWidget(QWidget* widget)
{
    m_content = widget;
    QScrollArea::setWidget(widget);
}

void ScrollRulerView::setContentSize(QSize size)
{
    // Before setWidget runs, m_content is the viewport, so this then resizes the viewport itself.
    m_content->resize(size);
    viewport()->adjustSize();
}

void ScrollRulerView::setContentSize(int width, int height)
{
    setContentSize(QSize(width, height));
}

void ScrollRulerView::horzSliderMoved(int value)
{
    // A slider at 120 sets the origin to -120, so the ruler's zero lies 120 pixels before its
    // visible start.
    m_horizontalRuler->setOrigin(-value);
}

void ScrollRulerView::vertSliderMoved(int value)
{
    m_verticalRuler->setOrigin(-value);
}

// The zero marks follow the image's top-left corner in the viewport.
void ScrollRulerView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    m_horizontalRuler->setOrigin(m_content->x());
    m_verticalRuler->setOrigin(m_content->y());
}
