#pragma once

#include <QPoint>
#include <QVector>
#include <QWidget>

class QPainter;

// One ruler strip beside the fractal image, measuring in pixels from a movable
// origin: ticks every 25, 50 and 100 units, labels at every 100.
class RulerWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(RulerType rulerType READ rulerType)
    Q_PROPERTY(qreal origin READ origin WRITE setOrigin)
    Q_PROPERTY(qreal rulerUnit READ rulerUnit WRITE setRulerUnit)
    Q_PROPERTY(qreal rulerZoom READ rulerZoom WRITE setRulerZoom)
public:
    enum RulerType { Horizontal = 0, Vertical = 1 };
    Q_ENUM(RulerType)

    // One tick of a run: its place along the ruler and the label it carries.
    struct Tick
    {
        qreal position;
        int label;
    };

    // The ticks of one group (step in pixels) over a ruler of the given length
    // whose zero mark stands at origin, in drawing order. A step that is not a
    // positive finite number gives no ticks.
    static QVector<Tick> tickRuns(qreal origin, qreal length, qreal step);

    RulerWidget(RulerType type, QWidget* parent);

    QSize minimumSizeHint() const override;

    RulerType rulerType() const { return m_rulerType; }
    qreal origin() const { return m_origin; }
    qreal rulerUnit() const { return m_rulerUnit; }
    qreal rulerZoom() const { return m_rulerZoom; }

public slots:
    void setOrigin(qreal origin);
    void setRulerUnit(qreal rulerUnit);
    void setRulerZoom(qreal rulerZoom);
    void setCursorPos(QPoint cursorPos);
    void setMouseTrack(bool track);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawTickGroup(QPainter* painter, qreal spacing, qreal startOffset);
    void drawTicks(QPainter* painter, const QVector<Tick>& ticks, qreal startOffset);
    void drawCursorMark(QPainter* painter);

    RulerType m_rulerType;
    qreal m_origin = 0.0;
    qreal m_rulerUnit = 1.0;
    qreal m_rulerZoom = 1.0;
    QPoint m_cursorPos;
    bool m_mouseTrack = false;
    bool m_drawText = false;
};
