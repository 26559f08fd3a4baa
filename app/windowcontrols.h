#pragma once

#include <QWidget>

namespace Ui {
class WindowControls;
}

// The minimise, maximise/restore and close buttons at the right end of a main
// window's menu bar, which stands in for the missing title bar.
class WindowControls : public QWidget
{
    Q_OBJECT
public:
    explicit WindowControls(QWidget* parent = nullptr);
    ~WindowControls() override;

signals:
    void toggleFullScreen(bool checked);

public slots:
    void on_closeWindow_clicked();
    void on_iconizeWindow_clicked();
    void on_maximizeWindow_toggled(bool checked);

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    Ui::WindowControls* m_ui;
};
