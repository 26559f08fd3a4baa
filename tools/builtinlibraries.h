#pragma once

#include "bookmark.h"
#include "preset.h"

#include <QMap>
#include <QString>

// The libraries every installation starts with: the source of the program's
// built-in "bookmarks.dat" and "presets.dat".
QMap<QString, Bookmark> builtInBookmarks();
QMap<QString, Preset> builtInPresets();
