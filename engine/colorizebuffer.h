#ifndef COLORIZEBUFFER_H
#define COLORIZEBUFFER_H

#include <QPoint>
#include <QRect>

struct ColorMap;
class IterationBuffer;
class QImage;

// Colours the source rectangle of a buffer into a 32-bit image at target. The pixel
// for source cell (x, y) is filtered from the 3 x 3 cells (x..x+2, y..y+2), so the
// buffer must hold two more columns and rows than the source; level is the
// antialiasing level 0..3 (others write nothing). Parts of the rectangle that fall
// outside the image or the buffer are left out.
void colorizeBufferTo(QImage& image, QPoint target, const IterationBuffer& buffer, QRect source,
                      const ColorMap& map, int level);

// colorizeBufferTo with the target at the source's top-left corner.
void colorizeBuffer(QImage& image, const IterationBuffer& buffer, QRect source, const ColorMap& map,
                    int level);

#endif
