#pragma once

#include "vrnutils_export.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMap>
#include <QString>

namespace vrn {

// The registry of the standard help and web commands: maps a command id to
// the one action of that command, and knows the text, shortcut and icon an
// action of each id gets. A host changes those for every command by
// registering a subclass of its own before the first command is registered.
class VRNUTILS_EXPORT CommandStorage
{
public:
    CommandStorage() = default;
    // Releases the map; the actions stay alive. A registered registry that
    // is deleted leaves none registered.
    virtual ~CommandStorage();

    CommandStorage(const CommandStorage&) = delete;
    CommandStorage& operator=(const CommandStorage&) = delete;

    // The registered registry; creates a plain one on first use.
    static CommandStorage* instance();
    // Deletes a different registered registry and registers the given one.
    static void registerInstance(CommandStorage* storage);

    // Creates the action of a command and connects its triggered() to the
    // receiver's slot, given in the toolkit's string form ("1showHelp()").
    // An action registered before under the id is deleted.
    void registerCommand(int id, QObject* receiver, const QString& slot);
    void registerCommand(int id, QObject* receiver, const QString& slot, QAction::MenuRole role);
    // Registers an action made elsewhere, unchanged, under the id.
    void registerExtCommand(int id, QAction* action);

    // The action of an id, null when none is registered. Id 1 yields a new
    // separator on every call.
    QAction* action(int id);

    virtual QIcon getIcon(int id);
    virtual QString getName(int id);
    virtual QKeySequence getShortcut(int id);

private:
    void replace(int id, QAction* action);

    QMap<int, QAction*> m_actions;

    static CommandStorage* st_;
};

} // namespace vrn
