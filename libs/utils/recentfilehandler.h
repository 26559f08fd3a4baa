#pragma once

#include "vrnutils_export.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace vrn {

// The recently used documents as entries of a menu: up to ten files, most
// recent first, then a separator and an entry that clears the list. The list
// lives in the settings, so every handler of the process shows the same one.
class VRNUTILS_EXPORT RecentFileHandler : public QObject
{
    Q_OBJECT
public:
    enum { MaxRecentFiles = 10 };

    // The actions are children of the given parent, not of the handler.
    explicit RecentFileHandler(QObject* parent);

    // Adds the file entries, a separator and the clear entry to the menu.
    void populateRecentFilesMenu(QMenu* menu);

signals:
    // The user chose the entry of this file (its full path).
    void notifyOpenRecentFile(const QString& fileName);

public slots:
    void prependRecentFile(const QString& fileName);

private slots:
    void validateActions();
    void clearRecentFileList();
    void openRecentFile();

private:
    QAction* m_separatorAction = nullptr;
    QAction* m_clearAction = nullptr;
    QAction* m_fileActions[MaxRecentFiles] = {};
};

} // namespace vrn
