#pragma once

#include "bookmark.h"
#include "preset.h"

#include <QMap>
#include <QString>

class QIODevice;

// The bookmark and colour-preset library files: a format version, then the
// map of named records in the stream form of a map. Reading checks every
// byte before it hands anything over; writing goes through QSaveFile, so a
// failed write leaves the old file whole.
class LibraryFile
{
public:
    enum ReadResult {
        Loaded,         // the map was read
        Missing,        // there is no such file
        Unreadable,     // the file exists but does not open
        UnknownVersion, // a format version other than 1 or 2
        Damaged         // cut short, or holding records no one can use
    };

    static constexpr qint32 FormatVersion = 2;

    // On anything but Loaded the map is left as it was.
    static ReadResult readBookmarks(const QString& path, QMap<QString, Bookmark>& bookmarks);
    static ReadResult readPresets(const QString& path, QMap<QString, Preset>& presets);
    static ReadResult readBookmarks(QIODevice* device, QMap<QString, Bookmark>& bookmarks);
    static ReadResult readPresets(QIODevice* device, QMap<QString, Preset>& presets);

    static bool writeBookmarks(const QString& path, const QMap<QString, Bookmark>& bookmarks);
    static bool writePresets(const QString& path, const QMap<QString, Preset>& presets);
};
