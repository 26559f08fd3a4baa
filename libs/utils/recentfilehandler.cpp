/*
 * Keeps a fixed pool of hidden menu actions in step with the recent-file list stored in Settings.
 * Every change rewrites the stored list and then calls validateActions, which reads the list back
 * and shows one action per entry; choosing an entry emits its full path.
 */
#include "recentfilehandler.h"

#include "settings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace vrn {

namespace {

QStringList storedList()
{
    // Without a Settings instance the list reads as empty and stores are dropped, so the menu
    // shows no files.
    const Settings* settings = Settings::instance();
    return settings ? settings->recentFiles() : QStringList();
}

void storeList(const QStringList& files)
{
    if (Settings* settings = Settings::instance())
        settings->setRecentFiles(files);
}

} // namespace

RecentFileHandler::RecentFileHandler(QObject* parent)
    : QObject(parent)
{
    m_clearAction = new QAction(tr("Clear Menu"), parent);
    m_clearAction->setToolTip(tr("Clear the recent files list"));
    m_clearAction->setIconVisibleInMenu(false);
    m_clearAction->setEnabled(true);
    connect(m_clearAction, &QAction::triggered, this, &RecentFileHandler::clearRecentFileList);
    for (QAction*& action : m_fileActions) {
        action = new QAction(parent);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &RecentFileHandler::openRecentFile);
    }
}

void RecentFileHandler::populateRecentFilesMenu(QMenu* menu)
{
    for (QAction* action : m_fileActions)
        menu->addAction(action);
    m_separatorAction = menu->addSeparator();
    menu->addAction(m_clearAction);
    validateActions();
}

void RecentFileHandler::prependRecentFile(const QString& fileName)
{
    QStringList files = storedList();
    // Removing first keeps each path once: prepending b to [a, b, c] gives [b, a, c], and an
    // eleventh entry pushes the oldest out.
    files.removeAll(fileName);
    files.prepend(fileName);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    storeList(files);
    validateActions();
}

void RecentFileHandler::validateActions()
{
    const QStringList files = storedList();
    const int shown = qMin(files.size(), int(MaxRecentFiles));
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction* action = m_fileActions[i];
        if (i < shown) {
            // The entry shows only the file name; the full path rides in the action's data for
            // openRecentFile.
            action->setText(QFileInfo(files.at(i)).fileName());
            action->setData(files.at(i));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    // Null until populateRecentFilesMenu has run.
    if (m_separatorAction)
        m_separatorAction->setVisible(shown > 0);
    m_clearAction->setEnabled(shown > 0);
}

void RecentFileHandler::clearRecentFileList()
{
    storeList(QStringList());
    validateActions();
}

void RecentFileHandler::openRecentFile()
{
    if (const QAction* action = qobject_cast<const QAction*>(sender()))
        emit notifyOpenRecentFile(action->data().toString());
}

} // namespace vrn
