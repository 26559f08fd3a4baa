/*
 * Renders a finished image off-screen on the shared task pool. bandsFor cuts the image into
 * overlapping horizontal bands, and start() queues one pool piece per band. Each run() takes the
 * topmost band left, computes it without the lock into a zeroed buffer of its own, then colours it
 * into the shared image with the lock held. m_remaining counts pieces queued or running; run(),
 * piecesDropped() and the destructor lower it and wake m_done at zero, which the destructor waits
 * for before freeing the colour table.
 */
#include "imagecreator.h"

#include "bufferregion.h"
#include "colorizebuffer.h"
#include "colormap.h"
#include "engineservices.h"
#include "fractalmath/calculationmethod.h"
#include "fractalmath/sampling.h"
#include "gradient.h"
#include "iterationbuffer.h"
#include "planemapping.h"
#include "taskmanager.h"

#include <memory>
#include <new>

namespace {

TaskManager* pool()
{
    // Null when no services object exists, so start() then queues nothing.
    EngineServices* services = EngineServices::instance();
    return services ? services->taskManager() : nullptr;
}

// Levels of the colour filter; anything else colours unfiltered.
int filterLevel(int antialiasing)
{
    return antialiasing >= RenderSettings::None && antialiasing <= RenderSettings::High ? antialiasing
                                                                                         : RenderSettings::None;
}

} // namespace

ImageCreator::ImageCreator(QObject* parent)
    : QObject(parent)
{
}

ImageCreator::~ImageCreator()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cancelled = true;
    // Pieces still queued are withdrawn and uncounted; only bands already running stay in
    // m_remaining.
    if (TaskManager* taskManager = pool())
        m_remaining -= taskManager->removeTask(this);
    emit progressChanged(m_bandCount - m_remaining);
    if (m_remaining == 0)
        m_done.notify_all();
    // The wait releases the mutex so running bands can finish renderBand and count down; the
    // colour table they read is freed only afterwards.
    m_done.wait(lock, [this] { return m_remaining == 0; });
    delete[] m_colorTable;
}

bool ImageCreator::setImageSize(const QSize& size)
{
    if (size.isEmpty())
        return false;
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(QColor(Qt::black));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_image = image;
    m_bands = bandsFor(size);
    m_bandCount = m_bands.size();
    return true;
}

void ImageCreator::setFractal(const FractalType& type, const Position& position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fractalType = type;
    m_position = position;
}

void ImageCreator::setCalculationSettings(const CalculationSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calculationSettings = settings;
}

void ImageCreator::setRenderSettings(const RenderSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_renderSettings = settings;
}

void ImageCreator::setColoring(const Gradient& gradient, const QColor& background, const ColorSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Allocated once and refilled on later calls; while it is null renderBand leaves bands
    // uncoloured.
    if (!m_colorTable)
        m_colorTable = new QRgb[colorTableSize];
    gradient.fillColorTable(m_colorTable, colorTableSize);
    m_background = background;
    m_colorSettings = settings;
}

void ImageCreator::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    TaskManager* taskManager = pool();
    if (!taskManager || m_bandCount == 0)
        return;
    taskManager->addTask(this, m_bandCount);
    m_remaining += m_bandCount;
}

QImage ImageCreator::image() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_image;
}

int ImageCreator::priority() const
{
    return 1;
}

void ImageCreator::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Pieces and bands match only by count: each piece takes whatever band is topmost.
    if (!m_bands.isEmpty())
        renderBand(lock, m_bands.takeFirst());
    --m_remaining;
    emit progressChanged(m_bandCount - m_remaining);
    if (m_remaining == 0) {
        m_done.notify_all();
        // After a cancellation the last running band ends with bands left over:
        // the image is not complete.
        if (!m_cancelled && m_bands.isEmpty())
            emit completed();
    }
}

void ImageCreator::piecesDropped(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_remaining -= count;
    if (m_remaining == 0)
        m_done.notify_all();
}

QList<QRect> ImageCreator::bandsFor(const QSize& imageSize)
{
    QList<QRect> bands;
    if (imageSize.isEmpty())
        return bands;
    // Width and height are each the smallest 3k+1 covering the image plus a one-cell border per
    // side: a 100×100 image gives columns 3*(103/3)+1 = 103 ≥ 102 and rows 102, so one full band
    // at top 0 and a rest band at top 59 of 3*(44/3)+1 = 43 rows.
    const int columns = 3 * ((imageSize.width() + 3) / 3) + 1;
    const int rows = imageSize.height() + 2;
    const int whole = rows / bandRows;
    const int rest = rows % bandRows;
    for (int k = 0; k < whole; ++k)
        bands.append(QRect(0, bandRows * k, columns, bandRows + 2));
    if (rest > 0)
        bands.append(QRect(0, bandRows * whole, columns, 3 * ((rest + 1) / 3) + 1));
    return bands;
}

void ImageCreator::renderBand(std::unique_lock<std::mutex>& lock, const QRect& band)
{
    const QSize imageSize = m_image.size();
    const PlaneMapping mapping = planeMapping(m_position, imageSize, band.left(), band.top());
    // Zeroed: without a method the band shows the background.
    std::unique_ptr<double[]> cells(new (std::nothrow) double[size_t(band.width()) * size_t(band.height())]());
    if (!cells)
        return; // no memory for the band: it keeps the image's initial black
    BufferRegion region = bufferRegion(cells.get(), band.width(), QRect(QPoint(0, 0), band.size()));
    // Settings are copied while locked, because the setters may change them once the lock is
    // released below.
    const int limit = maxIterations(m_calculationSettings, m_position);
    const double detail = m_calculationSettings.detail;
    const FractalType type = m_fractalType;

    // The costly sampling runs unlocked so bands compute in parallel; cells belongs to this call
    // alone.
    lock.unlock();
    if (std::unique_ptr<FractalMath::CalculationMethod> method{FractalMath::createCalculationMethod(type)}) {
        FractalMath::sampleGrid(mapping, region, method.get(), limit);
        FractalMath::interpolateGrid(region);
        FractalMath::refineGrid(mapping, region, method.get(), limit, detail);
    }
    lock.lock();

    if (!m_colorTable)
        return; // no colouring given: the band keeps the image's initial black
    IterationBuffer buffer;
    // Ownership of the cells passes to the buffer, so release() keeps unique_ptr from freeing them
    // too.
    buffer.adopt(cells.release(), band.width(), band.size());
    const ColorMap map(m_colorTable, colorTableSize, m_background.rgb(), m_colorSettings);
    // Two buffer rows of each band are border; the rest is clipped at the image bottom: for a
    // 100-row image the band at top 59 colours min(41, 41) = 41 rows after the first band's 59.
    const int rows = qMin(imageSize.height() - band.top(), band.height() - 2);
    colorizeBufferTo(m_image, QPoint(0, band.top()), buffer, QRect(0, 0, imageSize.width(), rows), map,
                     filterLevel(m_renderSettings.antialiasing));
}
