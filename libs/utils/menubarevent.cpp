/*
 * Wraps a triggered or validated menu action so it can be posted; both event types are registered
 * once at load and shared by every event, and the action's id is read when the event is built.
 */
#include "menubarevent.h"

namespace vrn {

// Registered once, when the library is loaded, in this order.
const QEvent::Type MenuBarEvent::ActionTriggered = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type MenuBarEvent::ValidateMenu = static_cast<QEvent::Type>(QEvent::registerEventType());

MenuBarEvent::MenuBarEvent(QEvent::Type type, QAction* action)
    : QEvent(type)
    , m_action(action)
    , m_actionId(action ? action->data().toInt() : NoActionId)
{
}

MenuBarEvent::~MenuBarEvent() = default;

QAction* MenuBarEvent::action()
{
    return m_action.data();
}

int MenuBarEvent::actionId() const
{
    return m_actionId;
}

QVariant MenuBarEvent::data() const
{
    return m_data;
}

void MenuBarEvent::setData(const QVariant& data)
{
    m_data = data;
}

} // namespace vrn
