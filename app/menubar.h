#pragma once

#include <QMenuBar>
#include <QPoint>

class QLabel;

// The menu bar of a main window, which also serves as the title bar of its
// frameless host: the empty part of the bar drags the window, a double click
// maximises or restores it, dragging above the screen maximises it, and the
// corners hold the application icon and the window controls.
class MenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit MenuBar(QWidget* parent = nullptr);
    ~MenuBar() override;

    void setCornerIcon(const QIcon& icon);

signals:
    void toggleFullScreen(bool checked);
    void switchToWindow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_pressPos;
    bool m_dragging = false;
    QLabel* m_iconLabel;
};
