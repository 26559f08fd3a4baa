/*
 * Keeps one process-wide registry, replaceable by a subclass, that maps command ids to actions.
 * registerCommand() builds each action from the virtual getName(), getShortcut() and getIcon(),
 * tags it with its id as data, and connects it to a slot given by name. replace() then stores it,
 * deleting a different action held under that id. Actions are created without a parent.
 */
#include "commandstorage.h"

#include <QCoreApplication>
#include <QObject>

namespace vrn {

CommandStorage* CommandStorage::st_ = nullptr;

namespace {

const int separatorId = 1;

} // namespace

CommandStorage::~CommandStorage()
{
    // Lets registerInstance() delete the old registry and still leave st_ pointing at the new one
    // it assigns afterwards.
    if (st_ == this)
        st_ = nullptr;
}

CommandStorage* CommandStorage::instance()
{
    if (!st_)
        st_ = new CommandStorage;
    return st_;
}

void CommandStorage::registerInstance(CommandStorage* storage)
{
    // Registering the current registry again keeps it alive.
    if (st_ && st_ != storage)
        delete st_;
    st_ = storage;
}

void CommandStorage::registerCommand(int id, QObject* receiver, const QString& slot)
{
    QAction* action = new QAction(getIcon(id), getName(id), nullptr);
    action->setShortcut(getShortcut(id));
    action->setData(id);
    // The slot string is converted to bytes for the string-based connect; a slot name that does
    // not match leaves the action unconnected, found only at run time.
    QObject::connect(action, SIGNAL(triggered()), receiver, slot.toLocal8Bit().constData());
    replace(id, action);
}

void CommandStorage::registerCommand(int id, QObject* receiver, const QString& slot, QAction::MenuRole role)
{
    registerCommand(id, receiver, slot);
    // The lookup cannot be null here, since the call above has just stored the action.
    m_actions.value(id)->setMenuRole(role);
}

void CommandStorage::registerExtCommand(int id, QAction* action)
{
    replace(id, action);
}

void CommandStorage::replace(int id, QAction* action)
{
    QAction* previous = m_actions.value(id);
    if (previous && previous != action)
        delete previous;
    m_actions.insert(id, action);
}

QAction* CommandStorage::action(int id)
{
    if (id == separatorId) {
        // Each separator is a new parentless action, so whoever takes it must parent or delete it.
        QAction* separator = new QAction(nullptr);
        separator->setSeparator(true);
        return separator;
    }
    return m_actions.value(id);
}

QIcon CommandStorage::getIcon(int)
{
    return QIcon();
}

QString CommandStorage::getName(int id)
{
    const QString appName = QCoreApplication::applicationName();
    // For example, with the application name "App", id 2 gives "App &Help..." and id 13 gives
    // "About App"; any id not listed gives "N/A".
    switch (id) {
    case 2:
        return appName + QLatin1Char(' ') + QObject::tr("&Help...");
    case 5:
        return QObject::tr("velmora Website");
    case 6:
        return QObject::tr("Product Website...");
    case 7:
        return QObject::tr("Additional Products...");
    case 8:
        return QObject::tr("Services & Support...");
    case 9:
        return QObject::tr("Product FAQs...");
    case 10:
        return QObject::tr("Send Feedback...");
    case 11:
        return QObject::tr("Subscribe to Free Newsletter...");
    case 12:
        return QObject::tr("About Qt");
    case 13:
        return QObject::tr("About") + QLatin1Char(' ') + appName;
    default:
        return QObject::tr("N/A");
    }
}

QKeySequence CommandStorage::getShortcut(int id)
{
    // Only id 2 gets a shortcut, the platform's help key sequence.
    if (id == 2)
        return QKeySequence(QKeySequence::HelpContents);
    return QKeySequence();
}

} // namespace vrn
