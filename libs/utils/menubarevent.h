#pragma once

#include "vrnutils_export.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QVariant>

namespace vrn {

// The event a menu bar posts to the application object for a command it
// does not handle itself; the receiver dispatches by actionId(). The id is
// taken when the event is made, so it stays valid after the action is gone.
class VRNUTILS_EXPORT MenuBarEvent : public QEvent
{
public:
    static const QEvent::Type ActionTriggered;
    static const QEvent::Type ValidateMenu;

    // The id an event without action reports.
    static const int NoActionId = 1000;

    MenuBarEvent(QEvent::Type type, QAction* action);
    ~MenuBarEvent() override;

    // The action, or null once it has been deleted.
    QAction* action();
    // The action's data as an integer when the event was made (0 when that
    // was not a number); 1000 for an event without action.
    int actionId() const;

    QVariant data() const;
    void setData(const QVariant& data);

private:
    QPointer<QAction> m_action;
    int m_actionId;
    QVariant m_data;
};

} // namespace vrn
