#pragma once

#include <QByteArray>

class QIODevice;

// Reads everything an open device holds, but never more than limit bytes:
// a file that is larger than any this program writes is not loaded whole.
// Sets tooLarge when the device held more than the limit.
QByteArray readBounded(QIODevice* device, qint64 limit, bool* tooLarge);
