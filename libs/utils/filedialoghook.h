#pragma once

#include "vrnutils_export.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vrn {

// One request for a file dialog, as FileUtils would hand it to the toolkit.
struct FileDialogRequest
{
    enum Kind { OpenFile, OpenFiles, SaveFile, ExistingDirectory };

    Kind kind;
    QWidget* parent;
    QString caption;
    QString dir;
    QString filter;
    QString* selectedFilter;
};

// Answers file dialogs in place of the toolkit's own: the chosen paths (one
// at most for every kind but OpenFiles), or an empty list for a cancelled
// dialog. Lets tests answer open, save and folder dialogs without showing one.
using FileDialogHook = std::function<QStringList(const FileDialogRequest& request)>;

// Installs a hook (an empty one restores the toolkit's dialogs) and returns
// the one it replaces.
VRNUTILS_EXPORT FileDialogHook setFileDialogHook(FileDialogHook hook);

// The installed hook; empty while the toolkit's dialogs are in use.
const FileDialogHook& fileDialogHook();

} // namespace vrn
