#ifndef IMAGECREATOR_H
#define IMAGECREATOR_H

#include "calculationsettings.h"
#include "colorsettings.h"
#include "fractaltype.h"
#include "position.h"
#include "rendersettings.h"
#include "task.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QRgb>

#include <condition_variable>
#include <mutex>

struct Gradient;

// Renders one finished image of any size, independent of any view: the image
// is cut into bands of 59 rows, one pool piece per band; each band is computed
// into a small buffer of its own and coloured straight into the image.
//
// Configure (size, fractal, colouring, settings), start(), wait for completed()
// (its receivers get it queued), then read image(). The signals are emitted on
// worker threads with the generator's lock held: connect them queued.
class ImageCreator : public QObject, public Task
{
    Q_OBJECT
public:
    static constexpr int bandRows = 59;

    explicit ImageCreator(QObject* parent = nullptr);
    // Drops the queued bands and waits for the running ones to end.
    ~ImageCreator() override;

    // Creates the target image, opaque black until its bands are coloured.
    // False, changing nothing, when the size is empty or the image cannot be
    // allocated.
    bool setImageSize(const QSize& size);
    void setFractal(const FractalType& type, const Position& position);
    void setCalculationSettings(const CalculationSettings& settings);
    void setRenderSettings(const RenderSettings& settings);
    void setColoring(const Gradient& gradient, const QColor& background, const ColorSettings& settings);

    // Queues one piece per band. Call once, after the setters.
    void start();

    // The target image; complete after completed().
    QImage image() const;

    int priority() const override;
    void run() override;
    void piecesDropped(int count) override;

    // The bands of an image in buffer coordinates (buffer row r and column c
    // stand for image row r - 1 and column c - 1), top first.
    static QList<QRect> bandsFor(const QSize& imageSize);

signals:
    // The number of bands ended so far.
    void progressChanged(int value);
    // Every band has been coloured.
    void completed();

private:
    // Entered and left with the lock held.
    void renderBand(std::unique_lock<std::mutex>& lock, const QRect& band);

    FractalType m_fractalType;
    Position m_position;
    QRgb* m_colorTable = nullptr;
    QColor m_background;
    ColorSettings m_colorSettings;
    CalculationSettings m_calculationSettings;
    RenderSettings m_renderSettings;
    int m_bandCount = 0;
    mutable std::mutex m_mutex;
    QImage m_image;
    QList<QRect> m_bands;
    int m_remaining = 0;
    bool m_cancelled = false;
    std::condition_variable m_done;
};

#endif
