#pragma once

#include "vrngui_export.h"

#include <QDialog>
#include <QPainterPath>

class QStyleOptionTitleBar;

namespace vrn {

class FramelessWindowHelper;

// The base of every dialog: optionally draws its own title bar with the
// current style (the native frame goes, a frameless helper moves and resizes
// the dialog), and remembers its geometry in the application settings under
// "dialogs/<object name>/geometry", restored at every show and saved when the
// dialog is destroyed.
class VRNGUI_EXPORT CustomStyledDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CustomStyledDialog(QWidget* parent = nullptr, bool customTitleBar = false);
    ~CustomStyledDialog() override;

    qreal titleBarHeight(QStyleOptionTitleBar* option) const;
    QPainterPath buttonPath(QStyleOptionTitleBar* option) const;
    void initStyleOptionTitleBar(QStyleOptionTitleBar* option);

public slots:
    // Switches to the drawn title bar; later calls change nothing.
    void showCustomTitleBar();
    bool hasCustomTitlebar() const;
    // The logical window flags; with the drawn title bar they decide which
    // buttons the bar shows while the real flags stay frameless.
    Qt::WindowFlags windowFlags() const;
    void setWindowFlags(Qt::WindowFlags type);
    void setVisible(bool visible) override;

signals:
    void doActivate();
    void showOperationMenu();
    void doClose();
    void doShade();
    void doNormal();
    void doMinimize();
    void doMaximize();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect innerRect() const;
    bool hasNoBorder() const;
    int subControlAt(const QPoint& position);
    void saveGeometrySettings();

    FramelessWindowHelper* m_helper = nullptr;
    int m_buttonDown = 0;
    int m_hoveredControl = 0;
    bool m_pressed = true;
    bool m_customTitleBar;
};

} // namespace vrn
