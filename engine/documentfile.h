#pragma once

#include "animationphases.h"
#include "animationsettings.h"
#include "colorsettings.h"
#include "fractaltype.h"
#include "gradient.h"
#include "position.h"

#include <QSize>

class QIODevice;

// What a fractal document file holds.
struct DocumentContents
{
    AnimationSettings animationSettings {};
    AnimationPhases phases {};
    ColorSettings colorSettings {};
    Gradient gradient;
    Position position {};
    FractalType fractalType {};
    QSize fractalSize;
    int version = 0;
};

// The fractal document file: a magic number, a version, then the records.
// Version 200 is the current format; 100, the obsolete one, has no image
// size. Both operations open and close the device themselves.
class DocumentFile
{
public:
    static constexpr qint32 Magic = 0x66726163; // "frac"
    static constexpr int CurrentVersion = 200;
    static constexpr int ObsoleteVersion = 100;

    // Whether a file of the version carries the image size.
    static bool hasFractalSize(int version);

    // Writes the contents with their version. A QSaveFile is committed, so
    // a failed write leaves the old file whole. False when the device does
    // not open or a write fails.
    static bool write(QIODevice* device, const DocumentContents& contents);

    // Reads and checks the whole file before handing anything over: a wrong
    // magic number, a file cut short or too long, a negative version, numbers
    // that are not finite or out of range, malformed curves or an image size
    // that is not positive give false, with the contents left as they were.
    static bool read(QIODevice* device, DocumentContents& contents);
};
