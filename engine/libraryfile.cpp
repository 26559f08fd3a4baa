/*
 * Reads and writes the bookmark and preset libraries through one pair of templates that both
 * record types share. Reading has three stages. It pulls in at most MaxFileSize bytes, decodes the
 * version and each named record from memory, and checks each record with RecordChecks. It fills
 * the caller's map only after the whole stream has been used without error. Writing streams into a
 * QSaveFile, so the old file is replaced only by a commit that succeeds.
 */
#include "libraryfile.h"

#include "boundedread.h"
#include "recordchecks.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

// No library comes near this; anything larger is not one of ours.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// Decodes into a local map and assigns it to target only at the end, so every early return leaves
// the caller's map as it was.
template<typename Record>
LibraryFile::ReadResult readMap(QIODevice* device, QMap<QString, Record>& target)
{
    // A device the caller already opened is read as it stands; otherwise it is opened here for
    // reading.
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return LibraryFile::Unreadable;
    bool tooLarge = false;
    const QByteArray bytes = readBounded(device, MaxFileSize, &tooLarge);
    // The device is closed whether or not the caller opened it, since every later step works on
    // the bytes in memory.
    device->close();
    if (tooLarge)
        return LibraryFile::Damaged;

    QDataStream in(bytes);
    // The stream version must match the one writeMap sets, or the doubles and strings would be
    // read in another layout.
    in.setVersion(QDataStream::Qt_4_5);
    qint32 version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok)
        return LibraryFile::Damaged;
    // Versions 1 and 2 are decoded the same way here; any other value is refused before a record
    // is read.
    if (version != 1 && version != 2)
        return LibraryFile::UnknownVersion;

    quint32 count = 0;
    in >> count;
    QMap<QString, Record> map;
    // Each entry takes at least a few bytes, so the count can never exceed
    // what is left; the loop also ends at the first failure of the stream.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString name;
        Record record;
        in >> name >> record;
        if (in.status() != QDataStream::Ok || !RecordChecks::isUsable(record))
            return LibraryFile::Damaged;
        map.insert(name, record);
    }
    // Requiring atEnd rejects a file whose count is smaller than the number of records it actually
    // holds.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return LibraryFile::Damaged;
    target = map;
    return LibraryFile::Loaded;
}

template<typename Record>
LibraryFile::ReadResult readMapFromFile(const QString& path, QMap<QString, Record>& target)
{
    QFile file(path);
    // Checking existence before opening lets a missing file be told apart from one that exists but
    // will not open.
    if (!file.exists())
        return LibraryFile::Missing;
    return readMap(&file, target);
}

template<typename Record>
bool writeMap(const QString& path, const QMap<QString, Record>& map)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_4_5);
    out << LibraryFile::FormatVersion;
    out << quint32(map.size());
    // The stream form of a map: from the greatest key down to the least.
    for (auto it = map.constEnd(); it != map.constBegin();) {
        --it;
        out << it.key() << it.value();
    }
    if (out.status() != QDataStream::Ok) {
        file.cancelWriting();
        // Once cancelWriting has been called, commit throws the temporary file away and returns
        // false, so the old library stays as it was.
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace

LibraryFile::ReadResult LibraryFile::readBookmarks(const QString& path, QMap<QString, Bookmark>& bookmarks)
{
    return readMapFromFile(path, bookmarks);
}

LibraryFile::ReadResult LibraryFile::readPresets(const QString& path, QMap<QString, Preset>& presets)
{
    return readMapFromFile(path, presets);
}

LibraryFile::ReadResult LibraryFile::readBookmarks(QIODevice* device, QMap<QString, Bookmark>& bookmarks)
{
    return readMap(device, bookmarks);
}

LibraryFile::ReadResult LibraryFile::readPresets(QIODevice* device, QMap<QString, Preset>& presets)
{
    return readMap(device, presets);
}

bool LibraryFile::writeBookmarks(const QString& path, const QMap<QString, Bookmark>& bookmarks)
{
    return writeMap(path, bookmarks);
}

bool LibraryFile::writePresets(const QString& path, const QMap<QString, Preset>& presets)
{
    return writeMap(path, presets);
}
