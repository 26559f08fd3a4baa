#pragma once

#include "vrnutils_export.h"

#include <QMap>
#include <QMenuBar>

class QAction;
class QMenu;

namespace vrn {

// The base of an application-wide menu bar. It creates the standard
// application, help and window actions under fixed ids, handles the help and
// web commands itself through the help manager, and posts every other command
// as a MenuBarEvent to the application object. A concrete bar calls
// registerActions(), adds its own actions with addAction, and builds its menus
// with createMenu and createWindowMenu from action(id).
class VRNUTILS_EXPORT MenuBar : public QMenuBar
{
    Q_OBJECT
public:
    enum ActionId {
        NoAction = 1000,
        Separator = 1001,
        Exit = 1002,
        Options = 1003,
        About = 1004,
        Help = 1005,
        Tutorials = 1006,
        CheckForUpdates = 1008,
        ProductWebsite = 1010,
        SendFeedback = 1011,
        ServicesAndSupport = 1012,
        AdditionalProducts = 1013,
        SubscribeNewsletter = 1014,
        Facebook = 1015,
        Twitter = 1016,
        Minimize = 1017,
        Zoom = 1018,
        BringAllToFront = 1019
    };

    explicit MenuBar(QWidget* parent = nullptr);
    // The shared bar, deleted with its window, leaves none registered.
    ~MenuBar() override;

    // Deletes a different registered bar and registers the given one.
    static void registerSharedInstance(MenuBar* menuBar);
    // The registered bar or null; creates nothing.
    static MenuBar* sharedMenuBar();

    const QMap<int, QAction*>& allActions() const;
    QString appName() const;

    // Registers the action under the id (its data becomes the id); a
    // different action registered before under the id is deleted. An action
    // whose parent is the bar is handed to the bar's action owner, see
    // m_actionOwner.
    void addAction(int id, QAction* action);
    using QMenuBar::addAction;
    // The registered action or null; 1001 yields a new separator each time.
    QAction* action(int id);

    QMenu* createMenu(int id, const QString& title);
    QMenu* createWindowMenu();
    // Enables or disables About, Options, Help, Tutorials, Check for
    // Updates and Subscribe.
    void enableDefaultActions(bool enabled);

    virtual void quitApplication();
    // Creates the standard actions 1002 to 1019.
    virtual void registerActions();
    // Builds the concrete bar's menus; the library never calls it.
    virtual void createMenus() = 0;

signals:
    void notifyApplicationWillQuit();

protected slots:
    void onActionTriggered(QAction* action);
    void onActionTriggered();

private:
    QAction* createAction(int id, const QString& text);
    void connectToApplication(QObject* sender, const char* signal, const char* slotName);

    QMap<int, QAction*> m_actions;
    // The parent of the bar's actions. A menu reports the actions it holds
    // as triggered, also by shortcut or by program, only when they are not
    // children of a menu bar; so the bar owns them through this object.
    QObject* m_actionOwner;

    static MenuBar* s_sharedMenuBar;
};

} // namespace vrn
