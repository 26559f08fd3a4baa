/*
 * Tests vrn::CommandStorage, which maps numeric command ids to names, shortcuts and icons, and
 * makes QActions wired to a receiver's slot. The cases cover the id table including unknown ids,
 * re-registering an id, foreign actions handed in through registerExtCommand, separators, and a
 * shared instance that a subclass can replace. Actions come back without a parent, so each test
 * deletes the ones it got.
 */
#include "commandstorage.h"
#include "testapplication.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// A receiver that counts the commands it was sent.
class CommandReceiver : public QObject
{
    Q_OBJECT
public:
    int received = 0;
public slots:
    void receive() { ++received; }
};

class TestCommandStorage : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Names such as "My App &Help..." and "About My App" embed this application name, so it is
        // set before every test.
        QCoreApplication::setApplicationName(QStringLiteral("My App"));
    }

    void namesAndShortcuts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("shortcut");

        const QKeySequence none;
        QTest::newRow("help") << 2 << "My App &Help..." << QKeySequence(QKeySequence::HelpContents);
        QTest::newRow("maker's site") << 5 << "velmora Website" << none;
        QTest::newRow("product") << 6 << "Product Website..." << none;
        QTest::newRow("more products") << 7 << "Additional Products..." << none;
        QTest::newRow("support") << 8 << "Services & Support..." << none;
        QTest::newRow("faq") << 9 << "Product FAQs..." << none;
        QTest::newRow("feedback") << 10 << "Send Feedback..." << none;
        QTest::newRow("newsletter") << 11 << "Subscribe to Free Newsletter..." << none;
        QTest::newRow("about toolkit") << 12 << "About Qt" << none;
        QTest::newRow("about") << 13 << "About My App" << none;
        QTest::newRow("update") << 14 << "N/A" << none;
        // Ids with no named command, here 0, 1, 14, 99 and -1, all give "N/A" and an empty
        // shortcut.
        QTest::newRow("zero") << 0 << "N/A" << none;
        QTest::newRow("separator") << 1 << "N/A" << none;
        QTest::newRow("unknown") << 99 << "N/A" << none;
        QTest::newRow("negative") << -1 << "N/A" << none;
    }

    void namesAndShortcuts()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QKeySequence, shortcut);
        vrn::CommandStorage storage;
        QCOMPARE(storage.getName(id), name);
        QCOMPARE(storage.getShortcut(id), shortcut);
        // No id in the table has an icon.
        QVERIFY(storage.getIcon(id).isNull());
    }

    void registeredCommandTriggersItsSlot()
    {
        vrn::CommandStorage storage;
        CommandReceiver receiver;
        // The slot is passed as a string in the form Qt's SLOT() macro produces.
        storage.registerCommand(2, &receiver, QStringLiteral("1receive()"));
        QAction* action = storage.action(2);
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("My App &Help..."));
        QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::HelpContents));
        QCOMPARE(action->data(), QVariant(2));
        // The action has no parent, so the test deletes it itself.
        QVERIFY(!action->parent());
        action->trigger();
        QCOMPARE(receiver.received, 1);
        delete action;
    }

    void menuRoleIsSet()
    {
        vrn::CommandStorage storage;
        CommandReceiver receiver;
        storage.registerCommand(13, &receiver, QStringLiteral("1receive()"), QAction::AboutRole);
        // The role passed at registration is set on the action; id 13 has no shortcut.
        QCOMPARE(storage.action(13)->menuRole(), QAction::AboutRole);
        QCOMPARE(storage.action(13)->shortcut(), QKeySequence());
        delete storage.action(13);
    }

    void registeringAgainReplacesAndDeletesTheOldAction()
    {
        vrn::CommandStorage storage;
        CommandReceiver receiver;
        storage.registerCommand(2, &receiver, QStringLiteral("1receive()"));
        QPointer<QAction> first = storage.action(2);
        // Registering the same id again deletes the first action, which the QPointer shows by
        // turning null.
        storage.registerCommand(2, &receiver, QStringLiteral("1receive()"));
        QVERIFY(first.isNull());
        QAction* second = storage.action(2);
        QVERIFY(second);
        second->trigger();
        QCOMPARE(receiver.received, 1);
        delete second;
    }

    void externalActionIsKeptAsItCame()
    {
        vrn::CommandStorage storage;
        QAction* external = new QAction(QStringLiteral("Check for Updates..."), nullptr);
        external->setData(77);
        storage.registerExtCommand(14, external);
        QCOMPARE(storage.action(14), external);
        QCOMPARE(external->text(), QStringLiteral("Check for Updates..."));
        QCOMPARE(external->data(), QVariant(77));

        // The same action again stays alive; a different one replaces it.
        QPointer<QAction> guard = external;
        storage.registerExtCommand(14, external);
        QVERIFY(!guard.isNull());
        QAction* replacement = new QAction(nullptr);
        storage.registerExtCommand(14, replacement);
        QVERIFY(guard.isNull());
        QCOMPARE(storage.action(14), replacement);
        delete replacement;
    }

    void separatorsAreNewEachTimeAndUnregisteredIdsAreNull()
    {
        vrn::CommandStorage storage;
        // Each request for id 1 makes a new separator owned by the caller, hence the scoped
        // pointers.
        QScopedPointer<QAction> first(storage.action(1));
        QScopedPointer<QAction> second(storage.action(1));
        QVERIFY(first && second);
        QVERIFY(first.data() != second.data());
        QVERIFY(first->isSeparator() && second->isSeparator());
        // Id 9 has a name in the table but was never registered, so it has no action.
        QVERIFY(!storage.action(9));
    }

    void destroyingTheRegistryLeavesTheActions()
    {
        CommandReceiver receiver;
        QPointer<QAction> action;
        {
            vrn::CommandStorage storage;
            storage.registerCommand(10, &receiver, QStringLiteral("1receive()"));
            action = storage.action(10);
        }
        // The actions outlive the storage object that made them.
        QVERIFY(!action.isNull());
        delete action.data();
    }

    void sharedRegistryIsCreatedOnceAndReplaceable()
    {
        vrn::CommandStorage* shared = vrn::CommandStorage::instance();
        // instance() returns the same object on every call.
        QCOMPARE(vrn::CommandStorage::instance(), shared);

        // A host's subclass changes the texts of every command.
        class HostStorage : public vrn::CommandStorage
        {
        public:
            QString getName(int id) override { return QStringLiteral("host %1").arg(id); }
        };
        HostStorage* host = new HostStorage;
        // From here on, instance() returns the subclass, and its getName override supplies the
        // text of actions it makes.
        vrn::CommandStorage::registerInstance(host);
        QCOMPARE(vrn::CommandStorage::instance(), host);
        CommandReceiver receiver;
        vrn::CommandStorage::instance()->registerCommand(6, &receiver, QStringLiteral("1receive()"));
        QCOMPARE(vrn::CommandStorage::instance()->action(6)->text(), QStringLiteral("host 6"));
        delete vrn::CommandStorage::instance()->action(6);

        // Deleted by its owner: the next user gets a plain one.
        delete host;
        QCOMPARE(vrn::CommandStorage::instance()->getName(6), QStringLiteral("Product Website..."));
        // Resetting to null leaves no host instance registered for later tests.
        vrn::CommandStorage::registerInstance(nullptr);
    }
};

SPIRELLE_TEST_MAIN(TestCommandStorage)
#include "tst_commandstorage.moc"
