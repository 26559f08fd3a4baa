/*
 * Tests the recent-files handler through the shared Settings singleton and a real QMenu. Each test
 * starts from cleared settings and builds a handler parented to a throwaway owner object, plus an
 * empty menu. populateRecentFilesMenu fills that menu, and the tests then drive it with
 * prependRecentFile, by triggering menu actions, or by invoking slots by name. Assertions read
 * both the stored list and the visible menu rendered by shown(). The menu must be populated before
 * it is inspected, while prependRecentFile also works when no menu exists yet.
 */
#include "recentfilehandler.h"
#include "settings.h"
#include "testapplication.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

class TestRecentFileHandler : public QObject
{
    Q_OBJECT
private:
    // Owns the handler through QObject parenting, so resetting it deletes the handler too.
    QScopedPointer<QObject> m_owner;
    // Not owned here; it is deleted with m_owner.
    vrn::RecentFileHandler* m_handler = nullptr;
    QScopedPointer<QMenu> m_menu;

    static QStringList stored() { return vrn::Settings::instance()->recentFiles(); }
    static void store(const QStringList& files) { vrn::Settings::instance()->setRecentFiles(files); }

    // Both ends are inclusive: files(1, 3) gives file1, file2 and file3 under /docs, and files(1,
    // 14) gives fourteen paths.
    static QStringList files(int from, int to)
    {
        QStringList list;
        for (int i = from; i <= to; ++i)
            list << QStringLiteral("/docs/file%1.ypx").arg(i);
        return list;
    }

    // The visible entries of the menu: file names, "|" for the separator,
    // "[Clear Menu]" or "(Clear Menu)" for the clear entry enabled or not.
    QStringList shown() const
    {
        QStringList entries;
        // The menu keeps a fixed set of actions and hides the unused ones, so hidden actions are
        // skipped. A file entry carries its path as data, which is how it is told apart from the
        // clear entry.
        for (QAction* action : m_menu->actions()) {
            if (!action->isVisible())
                continue;
            if (action->isSeparator())
                entries << QStringLiteral("|");
            else if (action->data().isValid())
                entries << action->text();
            else
                entries << (action->isEnabled() ? QStringLiteral("[%1]") : QStringLiteral("(%1)")).arg(action->text());
        }
        return entries;
    }

    // Indexes all actions, hidden ones included; file entries come first, so index 0 is the newest
    // file.
    QAction* fileAction(int index) const { return m_menu->actions().at(index); }

private slots:
    void init()
    {
        // The singleton reads the application's store, so clearing it here empties the recent list
        // that stored() sees.
        static_cast<TestApplication*>(qApp)->clearSettings();
        m_owner.reset(new QObject);
        m_handler = new vrn::RecentFileHandler(m_owner.data());
        m_menu.reset(new QMenu);
    }
    void cleanup()
    {
        // The menu goes first, then the owner, which takes the handler down with it.
        m_menu.reset();
        m_owner.reset();
    }

    void actionsBelongToTheParent()
    {
        const QList<QAction*> actions = m_owner->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
        // The actions hang directly on the handler's parent, not on the handler itself.
        QCOMPARE(actions.size(), 11);
        for (QAction* action : actions)
            QCOMPARE(action->parent(), m_owner.data());
        QVERIFY(m_handler->findChildren<QAction*>().isEmpty());
    }

    void emptyListShowsOnlyTheDisabledClearEntry()
    {
        m_handler->populateRecentFilesMenu(m_menu.data());
        // Twelve actions are in the menu even when the list is empty; all but the clear entry stay
        // hidden.
        QCOMPARE(m_menu->actions().size(), 12);
        QCOMPARE(shown(), QStringList{QStringLiteral("(Clear Menu)")});
        QCOMPARE(m_menu->actions().last()->toolTip(), QStringLiteral("Clear the recent files list"));
    }

    void prepending_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("after");
        // Rows cover moving an entry to the head and the ten-entry cap. Paths are compared as
        // exact strings, so case or doubled separators make a distinct entry.
        QTest::newRow("into empty") << QStringList{} << "/a/x.ypx" << QStringList{"/a/x.ypx"};
        QTest::newRow("moves to the head without duplicate")
            << QStringList{"/a/1.ypx", "/a/2.ypx", "/a/3.ypx"} << "/a/3.ypx"
            << QStringList{"/a/3.ypx", "/a/1.ypx", "/a/2.ypx"};
        QTest::newRow("other spelling is another entry")
            << QStringList{"/a/X.ypx"} << "/a/x.ypx" << QStringList{"/a/x.ypx", "/a/X.ypx"};
        QTest::newRow("other separators are another entry")
            << QStringList{"/a//x.ypx"} << "/a/x.ypx" << QStringList{"/a/x.ypx", "/a//x.ypx"};
        // Ten stored plus one new gives the new file followed by file1..file9; file10 falls off.
        QTest::newRow("eleventh drops the oldest") << files(1, 10) << "/new.ypx"
                                                   << (QStringList{"/new.ypx"} + files(1, 9));
        QTest::newRow("longer stored list is cut to ten") << files(1, 14) << "/new.ypx"
                                                          << (QStringList{"/new.ypx"} + files(1, 9));
        // The stored list {d, e, d} gains /d.ypx and comes back as {d, e}, so duplicates already
        // in the store collapse too.
        QTest::newRow("duplicates written elsewhere collapse")
            << QStringList{"/d.ypx", "/e.ypx", "/d.ypx"} << "/d.ypx" << QStringList{"/d.ypx", "/e.ypx"};
    }
    void prepending()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, file);
        QFETCH(QStringList, after);
        store(before);
        // The menu is populated first so that the prepend has to update menu entries that already
        // exist.
        m_handler->populateRecentFilesMenu(m_menu.data());
        m_handler->prependRecentFile(file);
        QCOMPARE(stored(), after);
        QStringList names;
        for (const QString& path : after)
            names << QFileInfo(path).fileName();
        names << QStringLiteral("|") << QStringLiteral("[Clear Menu]");
        QCOMPARE(shown(), names);
    }

    void aLongerListWrittenElsewhereShowsItsFirstTen()
    {
        // Thirteen paths are stored, but the menu shows only the first ten. The stored list keeps
        // all 13, because only a prepend trims it.
        store(files(1, 13));
        m_handler->populateRecentFilesMenu(m_menu.data());
        QStringList names;
        for (const QString& path : files(1, 10))
            names << QFileInfo(path).fileName();
        names << QStringLiteral("|") << QStringLiteral("[Clear Menu]");
        QCOMPARE(shown(), names);
        QCOMPARE(stored().size(), 13);
    }

    void clearing()
    {
        store(files(1, 3));
        m_handler->populateRecentFilesMenu(m_menu.data());
        // The last action is the clear entry. Triggering it empties the store and leaves only the
        // disabled clear entry visible.
        m_menu->actions().last()->trigger();
        QCOMPARE(stored(), QStringList());
        QCOMPARE(shown(), QStringList{QStringLiteral("(Clear Menu)")});
    }

    void prependingBeforeAnyMenu()
    {
        // With no menu yet, the prepend still writes the store, and a later populate picks it up.
        m_handler->prependRecentFile(QStringLiteral("/early.ypx"));
        QCOMPARE(stored(), QStringList{QStringLiteral("/early.ypx")});
        m_handler->populateRecentFilesMenu(m_menu.data());
        QCOMPARE(shown(), (QStringList{"early.ypx", "|", "[Clear Menu]"}));
    }

    void everyHandlerShowsTheSameList()
    {
        QMenu otherMenu;
        // This handler shares the owner and the settings, but it gets no direct notice of the
        // other handler's prepend.
        vrn::RecentFileHandler other(m_owner.data());
        other.populateRecentFilesMenu(&otherMenu);
        m_handler->populateRecentFilesMenu(m_menu.data());
        m_handler->prependRecentFile(QStringLiteral("/shared.ypx"));
        // The other handler catches up when its menu is brought up to date.
        QMetaObject::invokeMethod(&other, "validateActions");
        QCOMPARE(otherMenu.actions().at(0)->text(), QStringLiteral("shared.ypx"));
        QVERIFY(otherMenu.actions().at(0)->isVisible());
    }

    void choosingAnEntryOpensItsFullPath()
    {
        store({QStringLiteral("/one/same.ypx"), QStringLiteral("/two/same.ypx")});
        m_handler->populateRecentFilesMenu(m_menu.data());
        // The same file name in two folders gives identical texts. The signal still carries each
        // action's full path, in trigger order.
        QCOMPARE(fileAction(0)->text(), fileAction(1)->text());
        QSignalSpy opened(m_handler, &vrn::RecentFileHandler::notifyOpenRecentFile);
        fileAction(1)->trigger();
        fileAction(0)->trigger();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/two/same.ypx"));
        QCOMPARE(opened.at(1).at(0).toString(), QStringLiteral("/one/same.ypx"));
    }

    void openingWithoutAnActionDoesNothing()
    {
        QSignalSpy opened(m_handler, &vrn::RecentFileHandler::notifyOpenRecentFile);
        // Called with no action as sender, the slot has no path to open and emits nothing.
        QMetaObject::invokeMethod(m_handler, "openRecentFile");
        QCOMPARE(opened.size(), 0);
    }
};

SPIRELLE_TEST_MAIN(TestRecentFileHandler)
#include "tst_recentfilehandler.moc"
