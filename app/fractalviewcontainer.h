#pragma once

#include <QWidget>

class QVBoxLayout;

// A plain widget that holds exactly one fractal view, so that a designer form
// can place a view that is created later in code.
class FractalViewContainer : public QWidget
{
    Q_OBJECT
public:
    explicit FractalViewContainer(QWidget* parent = nullptr);

    // Takes the view (and deletes the one held before).
    void setView(QWidget* view);
    QWidget* view() const { return m_view; }

    QSize sizeHint() const override;

public slots:
    void setViewSize(QSize size);
    void setViewSize(int width, int height);

private:
    QVBoxLayout* m_layout;
    QWidget* m_view = nullptr;
};
