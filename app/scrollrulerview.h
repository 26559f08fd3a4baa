#pragma once

#include <QScrollArea>

class RulerWidget;

// The scroll area that shows the fractal image at its pixel size, centred,
// with a horizontal ruler along the top and a vertical one along the left.
class ScrollRulerView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollRulerView(QWidget* parent = nullptr);

    void setWidget(QWidget* widget);
    QWidget* widget() const { return m_content; }

    RulerWidget* horizontalRuler() const { return m_horizontalRuler; }
    RulerWidget* verticalRuler() const { return m_verticalRuler; }

public slots:
    void setContentSize(QSize size);
    void setContentSize(int width, int height);

protected slots:
    void horzSliderMoved(int value);
    void vertSliderMoved(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content;
    RulerWidget* m_horizontalRuler;
    RulerWidget* m_verticalRuler;
};
