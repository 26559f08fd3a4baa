/*
 * Tests vrn::MenuBar: its standard actions, how a triggered action reaches its handler, the window
 * menu, quitting and the shared-instance registry. MenuApplication stands in as qApp: it records
 * calls to its window slots and consumes ActionTriggered events so tests can read the posted ids.
 * TestBar puts every registered action into one menu and counts quits instead of quitting.
 * OpenedUrls catches URLs sent through QDesktopServices. init clears the records, sets the
 * application name that action texts embed and registers a new HelpManager whose request signals
 * the tests spy on.
 */
#include "helpmanager.h"
#include "menubar.h"
#include "menubarevent.h"
#include "testapplication.h"

#include <QDesktopServices>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// An application object with the window slots a host offers, that records
// the menu events posted to it.
class MenuApplication : public TestApplication
{
    Q_OBJECT
public:
    using TestApplication::TestApplication;

    // Names of the window slots, in the order they were called.
    QStringList calls;
    QList<int> postedIds;
    // Parallel to postedIds: whether the event still pointed to its action when it was delivered.
    QList<bool> postedActionAlive;

public slots:
    void minimizeActiveWindow() { calls << QStringLiteral("minimize"); }
    void zoomActiveWindow() { calls << QStringLiteral("zoom"); }
    void bringAllToFront() { calls << QStringLiteral("front"); }
    void aboutToShowWindowMenu() { calls << QStringLiteral("window menu"); }

protected:
    // Consumes ActionTriggered events, recording the id and whether the action pointer is still
    // set, and returns true so they go no further; every other event goes to the base class.
    bool event(QEvent* event) override
    {
        if (event->type() == vrn::MenuBarEvent::ActionTriggered) {
            auto* menuEvent = static_cast<vrn::MenuBarEvent*>(event);
            postedIds << menuEvent->actionId();
            postedActionAlive << (menuEvent->action() != nullptr);
            return true;
        }
        return TestApplication::event(event);
    }
};

class TestBar : public vrn::MenuBar
{
    Q_OBJECT
public:
    explicit TestBar(QWidget* parent = nullptr)
        : vrn::MenuBar(parent)
    {
        // Registration comes first because createMenus reads allActions to fill the menu.
        registerActions();
        createMenus();
    }

    QMenu* menu = nullptr;
    int quits = 0;

    void createMenus() override
    {
        // Menu id 100 shows up later as the data of this menu's own action.
        menu = createMenu(100, QStringLiteral("Tools"));
        for (int id : allActions().keys())
            menu->addAction(action(id));
    }

    void quitApplication() override
    {
        // Counts instead of closing the application, so tests can check that exit reached this
        // method.
        ++quits;
    }
};

class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls()
    {
        // Claims http, https and mailto, so openUrl lands in urls instead of starting a browser or
        // mail client; the destructor releases the schemes so no destroyed object is left as their
        // handler.
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~OpenedUrls() override
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class TestMenuBar : public QObject
{
    Q_OBJECT

    static MenuApplication* app() { return static_cast<MenuApplication*>(qApp); }

private slots:
    void init()
    {
        // The application name appears inside action texts such as "About My App" and inside the
        // expected product URL.
        QCoreApplication::setApplicationName(QStringLiteral("My App"));
        app()->calls.clear();
        app()->postedIds.clear();
        app()->postedActionAlive.clear();
        // A HelpManager is registered before each test so the spies below attach to a current
        // instance.
        vrn::HelpManager::registerInstance(new vrn::HelpManager);
    }

    void standardActions_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("role");
        const QKeySequence none;
        const int text = QAction::TextHeuristicRole;
        // Ids run from 1002 to 1019 with gaps at 1007 and 1009; 1001 is the separator. Only exit,
        // options and about get platform menu roles; all the others keep the text heuristic.
        QTest::newRow("exit") << 1002 << "Exit" << QKeySequence(Qt::CTRL | Qt::Key_Q) << int(QAction::QuitRole);
        QTest::newRow("options") << 1003 << "Options..." << none << int(QAction::PreferencesRole);
        QTest::newRow("about") << 1004 << "About My App" << none << int(QAction::AboutRole);
        QTest::newRow("help") << 1005 << "My App Help..." << QKeySequence(QKeySequence::HelpContents) << text;
        QTest::newRow("tutorials") << 1006 << "Tutorials..." << none << text;
        QTest::newRow("update") << 1008 << "Check for Updates..." << none << text;
        QTest::newRow("product") << 1010 << "My App Website..." << none << text;
        QTest::newRow("feedback") << 1011 << "Send Feedback..." << none << text;
        QTest::newRow("support") << 1012 << "Services and Support..." << none << text;
        QTest::newRow("products") << 1013 << "Additional Products..." << none << text;
        QTest::newRow("newsletter") << 1014 << "Subscribe to Free Newsletter..." << none << text;
        QTest::newRow("facebook") << 1015 << "Find us on Facebook..." << none << text;
        QTest::newRow("twitter") << 1016 << "Follow us on Twitter..." << none << text;
        QTest::newRow("minimize") << 1017 << "Minimize" << QKeySequence(Qt::CTRL | Qt::Key_M) << text;
        QTest::newRow("zoom") << 1018 << "Zoom" << none << text;
        QTest::newRow("front") << 1019 << "Bring All to Front" << none << text;
    }

    void standardActions()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, role);
        TestBar bar;
        QAction* action = bar.action(id);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(int(action->menuRole()), role);
        QCOMPARE(action->data(), QVariant(id));
        QVERIFY(bar.findChildren<QAction*>().contains(action));
        // Sixteen rows, sixteen actions: each row checks one action, and the count shows that
        // nothing else is registered.
        QCOMPARE(bar.allActions().size(), 16);
    }

    void commandsTriggeredFromAMenu_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<int>>("posted");
        QTest::addColumn<int>("quits");
        // Each row gives the expected outcome on every channel: which HelpManager signal fires,
        // which URL opens, which application slot runs, which ids are posted and how many quits
        // happen.
        const QByteArray noRequest;
        const QList<int> noEvent;
        QTest::newRow("exit") << 1002 << noRequest << QString() << QStringList() << noEvent << 1;
        QTest::newRow("options") << 1003 << QByteArray(SIGNAL(requestPreferencesDialog())) << QString()
                                 << QStringList() << noEvent << 0;
        QTest::newRow("about") << 1004 << QByteArray(SIGNAL(requestAboutDialog())) << QString() << QStringList()
                               << noEvent << 0;
        QTest::newRow("help") << 1005 << QByteArray(SIGNAL(requestHelpDialog())) << QString() << QStringList()
                              << noEvent << 0;
        QTest::newRow("update") << 1008 << QByteArray(SIGNAL(requestCheckForUpdates())) << QString()
                                << QStringList() << noEvent << 0;
        QTest::newRow("newsletter") << 1014 << QByteArray(SIGNAL(requestSubscribeNewsletter())) << QString()
                                    << QStringList() << noEvent << 0;
        QTest::newRow("tutorials") << 1006 << noRequest << "http://info.velmora.com/en/velmora/tutorials.html"
                                   << QStringList() << noEvent << 0;
        // The product page's file name is the application name in lower case with its space turned
        // into an underscore.
        QTest::newRow("product") << 1010 << noRequest << "http://info.velmora.com/en/software/my_app_win.html"
                                 << QStringList() << noEvent << 0;
        QTest::newRow("feedback") << 1011 << noRequest << "mailto:feedback@velmora.com?subject=Feedback about My App"
                                  << QStringList() << noEvent << 0;
        QTest::newRow("support") << 1012 << noRequest << "http://info.velmora.com/en/velmora/support.html"
                                 << QStringList() << noEvent << 0;
        QTest::newRow("products") << 1013 << noRequest << "http://info.velmora.com/feed/products_win.html"
                                  << QStringList() << noEvent << 0;
        QTest::newRow("facebook") << 1015 << noRequest << "https://www.facebook.com/velmora" << QStringList()
                                  << noEvent << 0;
        QTest::newRow("twitter") << 1016 << noRequest << "https://twitter.com/velmora" << QStringList() << noEvent
                                 << 0;
        // Window commands both call the application's slot and post their id.
        QTest::newRow("minimize") << 1017 << noRequest << QString() << QStringList{"minimize"} << QList<int>{1017}
                                  << 0;
        QTest::newRow("zoom") << 1018 << noRequest << QString() << QStringList{"zoom"} << QList<int>{1018} << 0;
        QTest::newRow("front") << 1019 << noRequest << QString() << QStringList{"front"} << QList<int>{1019} << 0;
        // Ids the bar does not handle itself are posted to the application, including 1007, which
        // falls inside the standard range but names no standard action.
        QTest::newRow("host's own command") << 2001 << noRequest << QString() << QStringList() << QList<int>{2001}
                                            << 0;
        QTest::newRow("id between the standard ones") << 1007 << noRequest << QString() << QStringList()
                                                      << QList<int>{1007} << 0;
    }

    void commandsTriggeredFromAMenu()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, request);
        QFETCH(QString, opened);
        QFETCH(QStringList, calls);
        QFETCH(QList<int>, posted);
        QFETCH(int, quits);

        TestBar bar;
        // Ids such as 2001 and 1007 have no action yet, so a placeholder is added to both the bar
        // and the menu.
        if (!bar.action(id)) {
            bar.addAction(id, new QAction(QStringLiteral("host"), &bar));
            bar.menu->addAction(bar.action(id));
        }
        const QList<QByteArray> requests = {SIGNAL(requestAboutDialog()), SIGNAL(requestPreferencesDialog()),
                                            SIGNAL(requestHelpDialog()), SIGNAL(requestCheckForUpdates()),
                                            SIGNAL(requestSubscribeNewsletter())};
        // One spy per HelpManager signal; each row expects only the signal it names to fire, and
        // only once.
        QList<QSharedPointer<QSignalSpy>> spies;
        for (const QByteArray& each : requests)
            spies << QSharedPointer<QSignalSpy>::create(vrn::HelpManager::instance(), each.constData());
        OpenedUrls urls;

        bar.action(id)->trigger();
        // Events are posted, never delivered on the spot.
        QVERIFY(app()->postedIds.isEmpty());
        // Delivers the queued events so postedIds can be checked.
        QCoreApplication::sendPostedEvents();

        for (int i = 0; i < requests.size(); ++i)
            QCOMPARE(spies.at(i)->count(), requests.at(i) == request ? 1 : 0);
        // TolerantMode lets the mailto expectation keep its unencoded spaces in the subject.
        QCOMPARE(urls.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened, QUrl::TolerantMode)});
        QCOMPARE(app()->calls, calls);
        QCOMPARE(app()->postedIds, posted);
        QCOMPARE(bar.quits, quits);
    }

    void actionsWithoutAnIdTriggerNothing_data()
    {
        // None of these counts as an id: no data, digits held as text and a whole number held as a
        // double. None of them triggers 1014, the newsletter.
        QTest::addColumn<QVariant>("data");
        QTest::newRow("no data") << QVariant();
        QTest::newRow("text") << QVariant(QStringLiteral("1014"));
        QTest::newRow("number of another type") << QVariant(1014.0);
    }

    void actionsWithoutAnIdTriggerNothing()
    {
        QFETCH(QVariant, data);
        TestBar bar;
        QAction* stray = bar.menu->addAction(QStringLiteral("stray"));
        stray->setData(data);
        QSignalSpy newsletter(vrn::HelpManager::instance(), &vrn::HelpManager::requestSubscribeNewsletter);
        stray->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(newsletter.count(), 0);
        QVERIFY(app()->postedIds.isEmpty());
    }

    void directlyConnectedActionsAreDispatchedToo()
    {
        TestBar bar;
        QAction* own = new QAction(&bar);
        bar.addAction(3000, own);
        // The dispatch slot also works when connected by hand, outside any menu; id 3000 is still
        // posted.
        connect(own, SIGNAL(triggered()), &bar, SLOT(onActionTriggered()));
        own->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(app()->postedIds, QList<int>{3000});
    }

    void eventOutlivesItsAction()
    {
        TestBar bar;
        QAction* own = new QAction(&bar);
        bar.addAction(2002, own);
        bar.menu->addAction(own);
        own->trigger();
        // The action is deleted after triggering but before delivery: the event keeps the id, and
        // its action pointer is null by then.
        delete own;
        QCoreApplication::sendPostedEvents();
        QCOMPARE(app()->postedIds, QList<int>{2002});
        QCOMPARE(app()->postedActionAlive, QList<bool>{false});
    }

    void eventIds_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<int>("id");
        // Without an action the id is 1000. With an action, an int in its data becomes the id, and
        // anything else gives 0. The event's own data is separate and starts invalid.
        QTest::newRow("no action") << false << QVariant() << 1000;
        QTest::newRow("number") << true << QVariant(2001) << 2001;
        QTest::newRow("not a number") << true << QVariant(QStringLiteral("abc")) << 0;
    }

    void eventIds()
    {
        QFETCH(bool, withAction);
        QFETCH(QVariant, data);
        QFETCH(int, id);
        QAction action(nullptr);
        action.setData(data);
        vrn::MenuBarEvent event(vrn::MenuBarEvent::ValidateMenu, withAction ? &action : nullptr);
        QCOMPARE(event.type(), vrn::MenuBarEvent::ValidateMenu);
        QCOMPARE(event.actionId(), id);
        QCOMPARE(event.action(), withAction ? &action : nullptr);
        QVERIFY(!event.data().isValid());
        event.setData(42);
        QCOMPARE(event.data(), QVariant(42));
    }

    void eventTypesAreRegistered()
    {
        // The two custom event types must be distinct and must lie in Qt's user range.
        QVERIFY(vrn::MenuBarEvent::ActionTriggered != vrn::MenuBarEvent::ValidateMenu);
        for (QEvent::Type type : {vrn::MenuBarEvent::ActionTriggered, vrn::MenuBarEvent::ValidateMenu})
            QVERIFY(type >= QEvent::User && type <= QEvent::MaxUser);
    }

    void separatorsAndReplacement()
    {
        TestBar bar;
        // Id 1001 yields a new separator on every call, each parented to the bar but never stored
        // in allActions.
        QAction* first = bar.action(1001);
        QAction* second = bar.action(1001);
        QVERIFY(first != second);
        QVERIFY(first->isSeparator() && second->isSeparator());
        QCOMPARE(first->parent(), &bar);
        QCOMPARE(second->parent(), &bar);
        QVERIFY(!bar.allActions().contains(1001));

        QPointer<QAction> tutorials = bar.action(1006);
        QAction* replacement = new QAction(&bar);
        // Adding under an id that is taken deletes the old action and writes the id into the new
        // action's data.
        bar.addAction(1006, replacement);
        QVERIFY(tutorials.isNull());
        QCOMPARE(bar.action(1006), replacement);
        QCOMPARE(replacement->data(), QVariant(1006));

        QCOMPARE(bar.action(4242), nullptr);
        QVERIFY(!bar.allActions().contains(4242));
    }

    void enableDefaultActions()
    {
        TestBar bar;
        bar.enableDefaultActions(false);
        // Only these ids are switched off: options, about, help, tutorials, update and newsletter.
        // Every other action stays enabled.
        const QList<int> defaults = {1003, 1004, 1005, 1006, 1008, 1014};
        for (auto it = bar.allActions().cbegin(); it != bar.allActions().cend(); ++it)
            QVERIFY2(it.value()->isEnabled() != defaults.contains(it.key()), qPrintable(QString::number(it.key())));
        bar.enableDefaultActions(true);
        for (QAction* action : bar.allActions())
            QVERIFY(action->isEnabled());

        // A bar without the standard actions skips them.
        class EmptyBar : public vrn::MenuBar
        {
        public:
            // This bar never registers actions, so enableDefaultActions must cope with all the
            // standard ids being absent.
            void createMenus() override {}
        } empty;
        empty.enableDefaultActions(false);
        QVERIFY(empty.allActions().isEmpty());
    }

    void windowMenu()
    {
        TestBar bar;
        QMenu* menu = bar.createWindowMenu();
        QCOMPARE(menu->title(), QStringLiteral("Window"));
        // The window menu's own action carries 6 as its data, as each created menu carries its id.
        QCOMPARE(menu->menuAction()->data(), QVariant(6));
        QCOMPARE(bar.menu->menuAction()->data(), QVariant(100));
        // Showing the window menu calls the application's aboutToShowWindowMenu slot.
        emit menu->aboutToShow();
        QCOMPARE(app()->calls, QStringList{"window menu"});

        // Its entries are the host's business: not posted as commands.
        QAction* entry = menu->addAction(QStringLiteral("Document 1"));
        // Even with an id in its data, an entry added to this menu is not posted.
        entry->setData(2003);
        entry->trigger();
        QCoreApplication::sendPostedEvents();
        QVERIFY(app()->postedIds.isEmpty());
    }

    void quitClosesEveryWindow()
    {
        class QuittingBar : public vrn::MenuBar
        {
        public:
            void createMenus() override {}
        } bar;
        QWidget window;
        window.show();
        // The flag is cleared first so the check below can see quitApplication set it again; it
        // must also emit notifyApplicationWillQuit once and hide the open window.
        QApplication::setQuitOnLastWindowClosed(false);
        QSignalSpy willQuit(&bar, &vrn::MenuBar::notifyApplicationWillQuit);
        bar.quitApplication();
        QCOMPARE(willQuit.count(), 1);
        QVERIFY(QApplication::quitOnLastWindowClosed());
        QVERIFY(!window.isVisible());
    }

    void sharedMenuBar()
    {
        // Registering the same bar twice keeps it alive; registering another bar deletes the
        // previous one; registering nullptr clears the slot.
        QCOMPARE(vrn::MenuBar::sharedMenuBar(), nullptr);
        QPointer<TestBar> first = new TestBar;
        vrn::MenuBar::registerSharedInstance(first);
        QCOMPARE(vrn::MenuBar::sharedMenuBar(), first.data());
        vrn::MenuBar::registerSharedInstance(first);
        QVERIFY(!first.isNull());
        TestBar* second = new TestBar;
        vrn::MenuBar::registerSharedInstance(second);
        QVERIFY(first.isNull());
        QCOMPARE(vrn::MenuBar::sharedMenuBar(), second);
        vrn::MenuBar::registerSharedInstance(nullptr);
        QCOMPARE(vrn::MenuBar::sharedMenuBar(), nullptr);

        // The shared bar goes with its window.
        {
            QWidget window;
            // The bar is a child of the window, so it is deleted with the window and the registry
            // then reports none.
            vrn::MenuBar::registerSharedInstance(new TestBar(&window));
        }
        QCOMPARE(vrn::MenuBar::sharedMenuBar(), nullptr);
    }
};

SPIRELLE_TEST_MAIN_WITH(MenuApplication, TestMenuBar)
#include "tst_menubar.moc"
