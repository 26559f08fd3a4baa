/*
 * Reads and writes a fractal document as a Qt data stream: a magic number and a version, then the
 * records and, for versions that carry it, the image size. write() streams everything and leaves
 * the ending to finishWriting(), which cancels and commits a QSaveFile or closes any other device.
 * read() loads the whole file into memory under a size cap and parses it into a scratch
 * DocumentContents. It copies that out only after the stream, every record and the size pass their
 * checks.
 */
#include "documentfile.h"

#include "boundedread.h"
#include "recordchecks.h"

#include <QDataStream>
#include <QSaveFile>

namespace {

// A document is a few kilobytes; nothing this program writes comes near.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// The largest image size a document may ask for, in each direction.
constexpr int MaxImageSide = 65536;

// A QSaveFile whose stream failed is cancelled before commit(), so the result is false if either
// step failed. Any other device is only closed, and the stream status decides.
bool finishWriting(QIODevice* device, bool written)
{
    if (auto* saveFile = qobject_cast<QSaveFile*>(device)) {
        if (!written)
            saveFile->cancelWriting();
        return saveFile->commit() && written;
    }
    device->close();
    return written;
}

} // namespace

bool DocumentFile::hasFractalSize(int version)
{
    // Versions 200 and above carry the size, so the obsolete 100 does not.
    return version > 199;
}

bool DocumentFile::write(QIODevice* device, const DocumentContents& contents)
{
    if (!device->open(QIODevice::WriteOnly))
        return false;
    QDataStream out(device);
    out << Magic << qint32(contents.version);
    out.setVersion(QDataStream::Qt_4_5);
    out << contents.animationSettings << contents.phases << contents.colorSettings << contents.gradient
        << contents.position << contents.fractalType;
    // The size comes after the records, in the order read() expects.
    if (hasFractalSize(contents.version))
        out << qint32(contents.fractalSize.width()) << qint32(contents.fractalSize.height());
    return finishWriting(device, out.status() == QDataStream::Ok);
}

bool DocumentFile::read(QIODevice* device, DocumentContents& contents)
{
    if (!device->open(QIODevice::ReadOnly))
        return false;
    bool tooLarge = false;
    // A file that readBounded() flags as too large is refused before any parsing.
    const QByteArray bytes = readBounded(device, MaxFileSize, &tooLarge);
    device->close();
    if (tooLarge)
        return false;

    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_5);
    qint32 magic = 0;
    qint32 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != Magic || version < 0)
        return false;

    // Parsing goes into this copy, so a failure at any point leaves the caller's contents
    // unchanged.
    DocumentContents read;
    read.version = version;
    in >> read.animationSettings >> read.phases >> read.colorSettings >> read.gradient >> read.position
        >> read.fractalType;
    if (hasFractalSize(version)) {
        qint32 width = 0;
        qint32 height = 0;
        in >> width >> height;
        read.fractalSize = QSize(width, height);
    } else {
        // Files without a stored size get 800 by 600.
        read.fractalSize = QSize(800, 600);
    }
    // A stream error means a truncated or malformed file. Bytes left after the last field mean it
    // is longer than its version allows.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;

    // Each side must lie in 1..65536; for example, a stored 0 by 600 or 70000 by 1 fails.
    const bool usable = RecordChecks::isUsable(read.animationSettings) && RecordChecks::isUsable(read.phases)
        && RecordChecks::isUsable(read.colorSettings) && RecordChecks::isUsable(read.gradient)
        && RecordChecks::isUsable(read.position) && RecordChecks::isUsable(read.fractalType)
        && read.fractalSize.width() > 0 && read.fractalSize.height() > 0
        && read.fractalSize.width() <= MaxImageSide && read.fractalSize.height() <= MaxImageSide;
    if (!usable)
        return false;
    contents = read;
    return true;
}
