/*
 * Builds and checks file names, finds free names for files and folders, and creates and removes
 * folders. cleanFileName rewrites a name by replacing listed characters, guarding device names and
 * trimming dots; isCleanFileName reuses it as its test. Free names come from
 * uniqueCountedFileName, which counts upward from a start number until nothing exists at the
 * candidate. createUniqueFileName and createUniqueDirectory derive the folder, base name, suffix
 * and start number and pass them on. None of the free-name functions create anything on disk.
 */
#include "fileutils.h"

#include "fileattributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vrn {

namespace {

// Characters that file systems or shells give a meaning of their own.
const QString& unsafeFileNameCharacters()
{
    // Hyphen and underscore are in the list too, so cleanFileName turns them into '_' as well.
    static const QString characters = QStringLiteral("-`~!@#$%^&*()_\u2014+=|:;<>\u00ab\u00bb,?/{}'\"[]\\");
    return characters;
}

// Device names are matched case-insensitively: CON, PRN, AUX and NUL, and COM or LPT followed by
// exactly one digit, e.g. "lpt3" matches but "COM10" and "CONSOLE" do not.
bool isReservedDeviceName(const QString& name)
{
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    const QString upper = name.toUpper();
    if (fixed.contains(upper))
        return true;
    if (upper.size() == 4 && (upper.startsWith(QLatin1String("COM")) || upper.startsWith(QLatin1String("LPT"))))
        return upper.at(3) >= QLatin1Char('0') && upper.at(3) <= QLatin1Char('9');
    return false;
}

} // namespace

QString FileUtils::cleanFileName(const QString& name)
{
    // simplified trims both ends and collapses inner runs of whitespace to one space, e.g. "  my
    // file " becomes "my file".
    QString clean = name.simplified();
    const QString& unsafe = unsafeFileNameCharacters();
    for (QChar& c : clean) {
        if (unsafe.contains(c))
            c = QLatin1Char('_');
    }
    // A device name gets a leading '_', e.g. "con" becomes "_con".
    if (isReservedDeviceName(clean))
        clean.prepend(QLatin1Char('_'));
    // Dots are trimmed at both ends, e.g. "..notes." becomes "notes"; a name made only of dots
    // becomes empty.
    while (clean.endsWith(QLatin1Char('.')))
        clean.chop(1);
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    return clean;
}

bool FileUtils::isCleanFileName(const QString& name)
{
    // A name is clean exactly when cleaning leaves it unchanged; an empty name counts as clean.
    return cleanFileName(name) == name;
}

bool FileUtils::isUntitled(const QString& path)
{
    // A path with nothing at it, an empty path included, counts as untitled.
    return !QFileInfo::exists(path);
}

QString FileUtils::documentTitle(const QString& path, bool modified)
{
    QString title = QFileInfo(path).fileName();
    if (modified)
        title += QLatin1Char('*');
    return title;
}

QByteArray FileUtils::encodeFileName(const QString& name)
{
    return QFile::encodeName(name);
}

QString FileUtils::decodeFileName(const char* name)
{
    return QFile::decodeName(name);
}

QString FileUtils::decodeFileName(const QByteArray& name)
{
    return QFile::decodeName(name);
}

QString FileUtils::uniqueCountedFileName(const QString& dir, const QString& suffix, const QString& baseName,
                                         int counter)
{
    const QDir folder(QDir::cleanPath(dir));
    for (;;) {
        // Example: baseName "shot", suffix "png", counter 3 tries "shot3.png", then "shot4.png"
        // and so on; with an empty suffix no dot is added.
        QString candidate = baseName + QString::number(counter);
        if (!suffix.isEmpty())
            candidate += QLatin1Char('.') + suffix;
        // exists follows links and reports a dangling link as absent, so the isSymLink check keeps
        // a broken link's name from being handed out.
        if (!QFileInfo::exists(folder.filePath(candidate)) && !QFileInfo(folder.filePath(candidate)).isSymLink())
            return candidate;
        ++counter;
    }
}

QString FileUtils::uniqueCountedFilePath(const QString& dir, const QString& suffix, const QString& baseName,
                                         int counter)
{
    // Runs the same search, then joins the free name to the cleaned folder path.
    return QDir(QDir::cleanPath(dir)).filePath(uniqueCountedFileName(dir, suffix, baseName, counter));
}

QString FileUtils::createUniqueFileName(QFileInfo* file)
{
    const QString path = file->absoluteFilePath();
    // A free path is returned as it is, without a counter.
    if (!QFileInfo::exists(path))
        return path;
    // The name up to the first full stop and everything after it.
    QString baseName = file->baseName();
    const QString suffix = file->completeSuffix();
    int digits = 0;
    // Trailing digits of the base name become the start counter. E.g. an existing "report12.txt"
    // gives base "report" and counter 12, and the search tries "report12.txt", then
    // "report13.txt". Without trailing digits, toInt fails on the empty string and counting starts
    // at 0, so "a.tar.gz" tries "a0.tar.gz". Digits too many for an int also start at 0.
    while (digits < baseName.size() && baseName.at(baseName.size() - 1 - digits).isDigit())
        ++digits;
    bool fits = false;
    int counter = baseName.right(digits).toInt(&fits, 10);
    if (!fits)
        counter = 0;
    baseName.chop(digits);
    return uniqueCountedFilePath(file->absolutePath(), suffix, baseName, counter);
}

QString FileUtils::createUniqueFileName(const QString& path)
{
    QFileInfo file(path);
    return createUniqueFileName(&file);
}

QString FileUtils::createUniqueFileName(const QString& dir, const QString& name)
{
    QFileInfo file(QDir(dir), name);
    return createUniqueFileName(&file);
}

QString FileUtils::createUniqueDirectory(const QString& path)
{
    const QFileInfo folder(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Anything already there, a file too, keeps the folder from being made.
    if (!folder.exists() && !folder.isSymLink())
        return folder.filePath();
    // Counting starts at 1, e.g. an existing "/tmp/out" gives "/tmp/out1" or the next free number.
    return uniqueCountedFilePath(folder.path(), QString(), folder.fileName(), 1);
}

QString FileUtils::createUniqueDir(const QString& path)
{
    return createUniqueDirectory(path);
}

bool FileUtils::makePath(const QString& path)
{
    // An empty path is refused at once.
    if (path.isEmpty())
        return false;
    const QFileInfo existing(path);
    // Whatever is already there, file or folder, is not created again; only its readability is
    // reported.
    if (existing.exists())
        return existing.isReadable();
    return QDir::root().mkpath(path);
}

bool FileUtils::mkdir(const QString& path, bool hidden)
{
    const bool created = QDir().mkdir(path);
    // The result reports only whether the folder was created, not whether the attribute was set.
    if (hidden)
        sys::setHiddenAttribute(path);
    return created;
}

bool FileUtils::removeDir(const QString& path)
{
    const QFileInfo target(path);
    // A link is never followed: what it points to is not ours to remove.
    if (target.isSymLink())
        return false;
    const QDir folder(path);
    // Files go first, then subfolders. A subfolder that is itself a link is removed as a link and
    // never descended into.
    for (const QString& name : folder.entryList({QStringLiteral("*")}, QDir::Files, QDir::NoSort))
        QFile::remove(path + QLatin1Char('/') + name);
    for (const QString& name : folder.entryList({QStringLiteral("*")}, QDir::Dirs, QDir::NoSort)) {
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString entry = path + QLatin1Char('/') + name;
        if (QFileInfo(entry).isSymLink())
            QFile::remove(entry);
        else
            removeDir(entry);
    }
    // rmdir fails while anything remains inside, so the result is false when any entry could not
    // be removed.
    return QDir().rmdir(target.absoluteFilePath());
}

void FileUtils::revealInFinder(const QString& path)
{
    Q_UNUSED(path)
}

bool FileUtils::moveToTrash(const QString& path)
{
    Q_UNUSED(path)
    return false;
}

bool FileUtils::duplicateFileSystemItem(const QString& path)
{
    Q_UNUSED(path)
    return false;
}

} // namespace vrn
