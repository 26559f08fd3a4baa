#pragma once

#include "vrngui_export.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace vrn {

class FramelessWidgetRecord;

// An event filter that gives frameless top-level widgets what their frame
// used to do: moving by a left-button drag and resizing by dragging an edge or
// corner, with resize cursors while the pointer hovers over an edge. One
// helper serves any number of widgets. The width of the edge band is shared
// by every helper of the process.
//
// A widget that is destroyed while registered is simply forgotten; the helper
// never touches it again.
class VRNGUI_EXPORT FramelessWindowHelper : public QObject
{
public:
    explicit FramelessWindowHelper(QObject* parent = nullptr);
    ~FramelessWindowHelper() override;

    // Makes the widget frameless and serves it; a widget already served is
    // left as it is.
    void activateOn(QWidget* widget);
    // Gives the widget its own window flags back and stops serving it.
    void removeFrom(QWidget* widget);

    void setWidgetMovable(bool movable);
    bool isWidgetMovable() const;
    void setWidgetResizable(bool resizable);
    bool isWidgetResizable() const;
    void useRubberBandOnMove(bool use);
    bool isUsingRubberBandOnMove() const;
    void useRubberBandOnResize(bool use);
    bool isUsingRubberBandOnResisze() const;

    // Process-wide width of the edge band; negative values are ignored.
    void setBorderWidth(int width);
    int borderWidth() const;

    // The flags the widget should have: while it is served its real flags are
    // the frameless ones, and these are applied again when it is released.
    Qt::WindowFlags windowFlags(QWidget* widget) const;
    void setWindowFlags(QWidget* widget, Qt::WindowFlags flags);

    bool eventFilter(QObject* watched, QEvent* event) override;

    struct Settings
    {
        bool movable = true;
        bool resizable = true;
        bool rubberBandOnResize = false;
        bool rubberBandOnMove = false;
    };

private:
    void updateRubberBands();
    void forget(QObject* widget);

    Settings m_settings;
    QHash<QObject*, FramelessWidgetRecord*> m_records;
};

} // namespace vrn
