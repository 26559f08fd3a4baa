// Writes the built-in bookmark and colour-preset libraries with the engine's
// own library writer:
//   makebuiltinlibraries <folder>
// makes <folder>/bookmarks.dat and <folder>/presets.dat. The files in
// resources/engine/ are made this way and checked in.

#include "builtinlibraries.h"
#include "libraryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        err << "usage: makebuiltinlibraries <folder>\n";
        return 2;
    }
    const QDir folder(arguments.at(1));
    const QString bookmarks = folder.filePath(QStringLiteral("bookmarks.dat"));
    const QString presets = folder.filePath(QStringLiteral("presets.dat"));
    if (!LibraryFile::writeBookmarks(bookmarks, builtInBookmarks())) {
        err << "cannot write " << bookmarks << "\n";
        return 1;
    }
    if (!LibraryFile::writePresets(presets, builtInPresets())) {
        err << "cannot write " << presets << "\n";
        return 1;
    }
    return 0;
}
