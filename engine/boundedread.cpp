/*
 * Reads a device in 64 KiB chunks, up to a byte limit.
 */
#include "boundedread.h"

#include <QIODevice>

QByteArray readBounded(QIODevice* device, qint64 limit, bool* tooLarge)
{
    constexpr qint64 Chunk = 64 * 1024;
    QByteArray bytes;
    *tooLarge = false;
    for (;;) {
        // Asks for at most one byte past the limit. With a limit of 10, reaching 11 bytes proves
        // overflow.
        const QByteArray chunk = device->read(qMin(Chunk, limit + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > limit) {
            *tooLarge = true;
            // An oversized input returns nothing.
            bytes.clear();
            break;
        }
    }
    return bytes;
}
