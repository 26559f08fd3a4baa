#pragma once

#include "vrngui_export.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QFrame;

namespace vrn {

class FramelessWindowHelper;

// A top-level window without a native frame that hosts one content widget
// (a main window drawing its own menu bar and window controls). It resizes at
// its edges, has its own maximised state that fills the work area, and keeps
// the normal geometry under "Window/Geometry" in the application settings.
// Closing it asks the content first: when the content refuses, it stays open.
class VRNGUI_EXPORT FramelessWindow : public QWidget
{
    Q_OBJECT
public:
    FramelessWindow();
    ~FramelessWindow() override;

    // The previous content leaves the layout but is neither deleted nor
    // reparented; the window keeps no hold on it.
    void setContentWidget(QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void updateGeometrySettings(QRect rect);

public slots:
    // true: maximise to the work area 200 ms later; false: back to the
    // remembered normal geometry at once (a pending maximise is cancelled).
    void setFullScreen(bool fullscreen);
    void setFullScreen();
    void reloadGeometry(bool updatePosition);
    void reloadGeometry();
    void saveGeometrySettings(QRect rect);
    bool isMaximizedWindow() const;
    void showMaximizedWindow();
    void showNormalWindow();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect storedGeometry() const;

    QPointer<QWidget> m_contentWidget;
    QFrame* m_frame;
    FramelessWindowHelper* m_helper;
    bool m_maximized = false;
    QTimer m_maximizeTimer;
};

} // namespace vrn
