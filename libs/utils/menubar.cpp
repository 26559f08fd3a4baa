/*
 * Keeps a map from fixed ids to actions, which the concrete bar fills and reads back when it
 * builds its menus; each action carries its id as data. A triggered action arrives through its
 * menu's triggered signal or the sender-based slot, is sorted by that id, and either goes to the
 * help manager or is posted as an event to the application object. The window commands instead
 * connect straight to slots on the application object when it offers them. One bar can be
 * registered as shared; registering another deletes the previous one.
 */
#include "menubar.h"

#include "helpmanager.h"
#include "menubarevent.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace vrn {

MenuBar* MenuBar::s_sharedMenuBar = nullptr;

MenuBar::MenuBar(QWidget* parent)
    : QMenuBar(parent)
    , m_actionOwner(new QObject(this))
{
}

MenuBar::~MenuBar()
{
    if (s_sharedMenuBar == this)
        s_sharedMenuBar = nullptr;
}

void MenuBar::registerSharedInstance(MenuBar* menuBar)
{
    if (s_sharedMenuBar && s_sharedMenuBar != menuBar)
        delete s_sharedMenuBar;
    s_sharedMenuBar = menuBar;
}

MenuBar* MenuBar::sharedMenuBar()
{
    return s_sharedMenuBar;
}

const QMap<int, QAction*>& MenuBar::allActions() const
{
    return m_actions;
}

QString MenuBar::appName() const
{
    return QCoreApplication::applicationName();
}

void MenuBar::addAction(int id, QAction* action)
{
    // Registering the same action again under its id keeps it; a different one replaces and
    // deletes the earlier, so calling registerActions twice deletes the first set of standard
    // actions.
    QAction* previous = m_actions.value(id);
    if (previous && previous != action) {
        m_actions.remove(id);
        delete previous;
    }
    if (action->parent() == this)
        action->setParent(m_actionOwner);
    action->setData(id);
    m_actions.insert(id, action);
}

QAction* MenuBar::action(int id)
{
    if (id == Separator) {
        // The separator is parented to the bar and never enters the map, so each call gives a
        // distinct one.
        QAction* separator = new QAction(this);
        separator->setSeparator(true);
        return separator;
    }
    return m_actions.value(id);
}

QAction* MenuBar::createAction(int id, const QString& text)
{
    QAction* action = new QAction(text, m_actionOwner);
    addAction(id, action);
    return action;
}

void MenuBar::connectToApplication(QObject* sender, const char* signal, const char* slotName)
{
    // The host's application object offers these slots; an application
    // without one leaves the entry without effect.
    QObject* application = QCoreApplication::instance();
    // indexOfSlot expects the normalized signature, as in "bringAllToFront()".
    if (!application || application->metaObject()->indexOfSlot(slotName) < 0)
        return;
    // The string-based connect expects the code "1" that the SLOT macro puts in front of a slot
    // signature.
    connect(sender, signal, application, QByteArray("1" + QByteArray(slotName)).constData());
}

void MenuBar::registerActions()
{
    const QString name = appName();

    // The menu roles let the platform move Exit, About and Options into its own application menu
    // where it has one.
    QAction* exit = createAction(Exit, tr("Exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    exit->setMenuRole(QAction::QuitRole);

    createAction(About, tr("About") + QLatin1Char(' ') + name)->setMenuRole(QAction::AboutRole);
    createAction(Options, tr("Options..."))->setMenuRole(QAction::PreferencesRole);
    createAction(Help, tr("%1 Help...").arg(name))->setShortcut(QKeySequence::HelpContents);
    createAction(Tutorials, tr("Tutorials..."));
    createAction(SubscribeNewsletter, tr("Subscribe to Free Newsletter..."));
    createAction(CheckForUpdates, tr("Check for Updates..."));
    createAction(ProductWebsite, name + tr(" Website..."));
    createAction(AdditionalProducts, tr("Additional Products..."));
    createAction(ServicesAndSupport, tr("Services and Support..."));
    createAction(SendFeedback, tr("Send Feedback..."));
    createAction(Facebook, tr("Find us on Facebook..."));
    createAction(Twitter, tr("Follow us on Twitter..."));

    QAction* minimize = createAction(Minimize, tr("Minimize"));
    minimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connectToApplication(minimize, SIGNAL(triggered()), "minimizeActiveWindow()");
    connectToApplication(createAction(Zoom, tr("Zoom")), SIGNAL(triggered()), "zoomActiveWindow()");
    connectToApplication(createAction(BringAllToFront, tr("Bring All to Front")), SIGNAL(triggered()),
                         "bringAllToFront()");
}

QMenu* MenuBar::createMenu(int id, const QString& title)
{
    QMenu* menu = addMenu(title);
    menu->menuAction()->setData(id);
    // Every action of the menu reports through this one connection, so its actions need no
    // connections of their own.
    connect(menu, &QMenu::triggered, this, qOverload<QAction*>(&MenuBar::onActionTriggered));
    return menu;
}

QMenu* MenuBar::createWindowMenu()
{
    QMenu* menu = addMenu(tr("Window"));
    menu->menuAction()->setData(6);
    connectToApplication(menu, SIGNAL(aboutToShow()), "aboutToShowWindowMenu()");
    return menu;
}

void MenuBar::enableDefaultActions(bool enabled)
{
    // Ids whose action was never registered are skipped.
    for (int id : {About, Options, Help, Tutorials, CheckForUpdates, SubscribeNewsletter}) {
        if (QAction* action = m_actions.value(id))
            action->setEnabled(enabled);
    }
}

void MenuBar::quitApplication()
{
    // Emitted before any window closes, so listeners still find the windows open.
    emit notifyApplicationWillQuit();
    // Closing the last window then ends the event loop, unless a window refuses to close.
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::closeAllWindows();
}

void MenuBar::onActionTriggered(QAction* action)
{
    const QVariant data = action->data();
    // Actions whose data is not an integer, such as ones a host adds with data of its own, are
    // ignored.
    if (data.userType() != QMetaType::Int)
        return;
    switch (data.toInt()) {
    case Exit:
        quitApplication();
        return;
    case Options:
        HelpManager::instance()->showPreferences();
        return;
    case About:
        HelpManager::instance()->showAbout();
        return;
    case Help:
        HelpManager::instance()->showHelp();
        return;
    case Tutorials:
        HelpManager::instance()->openTutorialsWebsite();
        return;
    case CheckForUpdates:
        HelpManager::instance()->checkForUpdates();
        return;
    case ProductWebsite:
        HelpManager::instance()->openProductWebsite();
        return;
    case SendFeedback:
        HelpManager::instance()->sendFeedback();
        return;
    case ServicesAndSupport:
        HelpManager::instance()->openSupportWebsite();
        return;
    case AdditionalProducts:
        HelpManager::instance()->openAdditionalProductFeed();
        return;
    case SubscribeNewsletter:
        HelpManager::instance()->subscribeNewsletter();
        return;
    case Facebook:
        HelpManager::instance()->openFacebookWebsite();
        return;
    case Twitter:
        HelpManager::instance()->openTwitterWebsite();
        return;
    default:
        // Every other id, including the host's own, is queued for the application object; the
        // event queue deletes the event after delivery.
        QCoreApplication::postEvent(QCoreApplication::instance(),
                                    new MenuBarEvent(MenuBarEvent::ActionTriggered, action));
    }
}

void MenuBar::onActionTriggered()
{
    // Serves connections made straight to an action's triggered signal; a sender that is not an
    // action is ignored.
    if (QAction* action = qobject_cast<QAction*>(sender()))
        onActionTriggered(action);
}

} // namespace vrn
