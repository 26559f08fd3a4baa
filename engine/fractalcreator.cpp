/*
 * Computes a view's iteration values in the background by cutting a buffer of doubles into strips,
 * with one pool piece per strip. Setters store pending values under m_mutex, may drop queued
 * pieces, and call restart(). restart() starts a new image only when no piece is queued or
 * running. Each run() renders one strip outside the lock, merges the strip's rows into the dirty
 * list and reports. Reports are posted as events, and the receiver then calls takeResult() to
 * borrow the live buffer, adopt a finished one or clear. m_lent and m_retired keep a replaced
 * buffer alive while the receiver may still read it.
 */
#include "fractalcreator.h"

#include "bufferregion.h"
#include "engineservices.h"
#include "fractalmath/calculationmethod.h"
#include "fractalmath/sampling.h"
#include "iterationbuffer.h"
#include "planemapping.h"
#include "taskmanager.h"

#include <QCoreApplication>

#include <algorithm>
#include <new>

#if defined(__SANITIZE_THREAD__)
#define SPIRELLE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SPIRELLE_THREAD_SANITIZER 1
#endif
#endif

#ifdef SPIRELLE_THREAD_SANITIZER
// Thread sanitizer hooks that mark a stretch of code whose reads or writes it should not check.
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
#endif

namespace {

// A copy with data of its own, so that no list data is shared between the
// receiver's thread and the workers that keep changing the creator's list.
QList<QRect> unsharedCopy(const QList<QRect>& rects)
{
    QList<QRect> copy;
    copy.reserve(rects.size());
    for (const QRect& rect : rects)
        copy.append(rect);
    return copy;
}

// Posts a new status event to the receiver. The event and the receiving
// thread's event list pass between threads under Qt's own locks, which the
// thread sanitizer cannot see, so under the sanitizer the memory that the
// posting touches (the event, the event list) is left to Qt's side.
void postResultEvent(QObject* receiver)
{
#ifdef SPIRELLE_THREAD_SANITIZER
    AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
    // Qt takes ownership of the posted event and deletes it after delivery.
    QCoreApplication::postEvent(receiver, new QEvent(QEvent::Type(FractalCreator::resultEventType)));
#ifdef SPIRELLE_THREAD_SANITIZER
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
    AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
#endif
}

} // namespace

FractalCreator::FractalCreator(QObject* parent)
    : QObject(parent)
{
}

FractalCreator::~FractalCreator()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The receiver is usually the parent, already half destroyed: strips that
    // are still running must not post to it any more.
    m_receiver = nullptr;
    // Dropping the unstarted pieces and disabling makes any piece that still runs skip its strip.
    removeQueuedPieces();
    m_enabled = false;
    // The wait releases the mutex, so running pieces can finish and bring m_queued to zero; only
    // then are the method and buffers freed.
    m_idle.wait(lock, [this] { return m_queued == 0; });
    delete m_method;
    delete[] m_buffer;
    delete[] m_finished;
    delete[] m_retired;
}

void FractalCreator::setReceiver(QObject* receiver)
{
    m_receiver = receiver;
}

void FractalCreator::setPriority(int priority)
{
    m_priority = priority;
}

void FractalCreator::setFinalImageOnly(bool finalImageOnly)
{
    m_finalImageOnly = finalImageOnly;
}

void FractalCreator::setSize(const QSize& size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingSize = size;
    // For example, 101 by 62 gives a buffer of 103 by 63.
    m_pendingBufferWidth = bufferWidthFor(size.width());
    m_pendingBufferHeight = bufferHeightFor(size.height());
    m_changed = true;
    // A new size always drops the queued strips. The other setters do so only when intermediate
    // images are reported, so in final-image-only mode the running image ends and is delivered
    // before the new one starts.
    cancel();
    restart();
}

void FractalCreator::setFractalType(const FractalType& type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingFractalType = type;
    m_changed = true;
    if (!m_finalImageOnly)
        cancel();
    restart();
}

void FractalCreator::setPosition(const Position& position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingPosition = position;
    m_changed = true;
    if (!m_finalImageOnly)
        cancel();
    restart();
}

void FractalCreator::setCalculationSettings(const CalculationSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingCalculationSettings = settings;
    m_changed = true;
    if (!m_finalImageOnly)
        cancel();
    restart();
}

void FractalCreator::setFractal(const FractalType& type, const Position& position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingFractalType = type;
    m_pendingPosition = position;
    m_changed = true;
    if (!m_finalImageOnly)
        cancel();
    restart();
}

void FractalCreator::setEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        restart();
    else
        removeQueuedPieces();
}

int FractalCreator::takeResult(IterationBuffer& buffer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taking the status resets it, so each report is handed over once, and later reports overwrite
    // an unread one.
    int status = m_status;
    m_status = NothingNew;
    switch (status) {
    case ImageStarted:
        // The receiver borrows the buffer the workers are still writing and may read only the rows
        // in the dirty list.
        buffer.borrow(m_buffer, m_bufferWidth, m_size);
        buffer.setDirtyRects(unsharedCopy(m_dirty));
        m_lent = m_buffer;
        break;
    case RowsFinished:
        // Rows without a borrowed buffer are useless, so they count as nothing new.
        if (buffer.data())
            buffer.setDirtyRects(unsharedCopy(m_dirty));
        else
            status = NothingNew;
        break;
    case ImageComplete:
        // The finished buffer's ownership passes to the receiver, and the whole image is marked
        // dirty.
        buffer.adopt(m_finished, m_finishedStride, m_finishedSize);
        buffer.setDirtyRect(QRect(QPoint(0, 0), m_finishedSize));
        m_finished = nullptr;
        m_lent = nullptr;
        break;
    case ImageCancelled:
        buffer.clear();
        m_lent = nullptr;
        break;
    default:
        break;
    }
    // A retired buffer is freed once the receiver no longer borrows it. For example, after a
    // restart the next ImageStarted lends the new buffer, and the old one goes here.
    if (m_retired && m_retired != m_lent) {
        delete[] m_retired;
        m_retired = nullptr;
    }
    return status;
}

int FractalCreator::maxIterations() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Uses the current image's settings, not pending ones.
    return ::maxIterations(m_calculationSettings, m_position);
}

int FractalCreator::priority() const
{
    return m_priority;
}

void FractalCreator::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A disabled creator or an empty strip list still consumes the piece without rendering.
    if (m_enabled && !m_strips.isEmpty())
        renderStrip(lock, m_strips.takeFirst());
    if (--m_queued == 0)
        m_idle.notify_all();
    // When the last piece ends, this starts a pending image or requeues leftover strips.
    restart();
}

void FractalCreator::piecesDropped(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Pieces the pool drops without running count as consumed.
    m_queued -= count;
    if (m_queued == 0)
        m_idle.notify_all();
}

int FractalCreator::bufferWidthFor(int width)
{
    // Rounds up to the form 3k + 1: 101 gives 103, and 100 stays 100.
    return ((width + 1) / 3) * 3 + 1;
}

int FractalCreator::bufferHeightFor(int height)
{
    const int rest = height % stripHeight;
    // For 62 rows the rest is 12, which gives a last strip of 13 rows and 63 in all.
    const int lastStrip = rest > 0 ? ((rest + 1) / 3) * 3 + 1 : 0;
    return stripHeight * (height / stripHeight) + lastStrip;
}

QList<QRect> FractalCreator::stripsFor(int bufferWidth, int bufferHeight)
{
    QList<QRect> strips;
    if (bufferWidth <= 0 || bufferHeight <= 0)
        return strips;
    const int whole = bufferHeight / stripHeight;
    for (int i = 0; i < whole; ++i)
        strips.append(QRect(0, stripHeight * i, bufferWidth, stripHeight));
    const int rest = bufferHeight % stripHeight;
    if (rest > 0)
        strips.append(QRect(0, stripHeight * whole, bufferWidth, rest));
    return strips;
}

void FractalCreator::mergeRows(QList<QRect>& rows, const QRect& finished, const QSize& size)
{
    // The buffer can be larger than the mapping size, so rows beyond it are never reported.
    const QRect clipped = finished & QRect(QPoint(0, 0), size);
    if (clipped.isEmpty())
        return;
    const int top = clipped.top();
    const int bottom = clipped.bottom();
    for (int i = 0; i < rows.size(); ++i) {
        const QRect entry = rows.at(i);
        // Extends a range that ends just above. If the result then touches the next range, the two
        // merge: [0,24] and [50,74] plus 25..49 become [0,74].
        if (entry.bottom() + 1 == top) {
            int newBottom = bottom;
            if (i + 1 < rows.size() && bottom + 1 == rows.at(i + 1).top()) {
                newBottom = rows.at(i + 1).bottom();
                rows.removeAt(i + 1);
            }
            rows[i].setBottom(newBottom);
            return;
        }
        if (bottom + 1 == entry.top()) {
            rows[i].setTop(top);
            return;
        }
        // Inserting before the first range that starts lower keeps the list sorted.
        if (entry.top() > top) {
            rows.insert(i, clipped);
            return;
        }
    }
    rows.append(clipped);
}

void FractalCreator::cancel()
{
    // The cancelled status is stored without posting, and the next report overwrites it.
    m_status = ImageCancelled;
    removeQueuedPieces();
}

void FractalCreator::removeQueuedPieces()
{
    TaskManager* taskManager = pool();
    if (!taskManager)
        return;
    // Pieces already running stay counted until their run() ends.
    m_queued -= taskManager->removeTask(this);
    if (m_queued == 0)
        m_idle.notify_all();
}

void FractalCreator::restart()
{
    // The buffer, method and strip list are shared with running pieces, so nothing is replaced
    // until all of them end.
    if (m_queued > 0)
        return;
    if (!m_enabled)
        return;
    if (m_pendingSize.width() <= 0 || m_pendingSize.height() <= 0)
        return;
    // Strips left over with no change, such as after disabling and re-enabling, are requeued to
    // resume the image.
    if (!m_strips.isEmpty() && !m_changed) {
        queueStrips();
        return;
    }
    // In final-image-only mode, a fully computed image of the current size moves to m_finished, so
    // the next image needs a new buffer.
    if (m_finalImageOnly && m_buffer && m_strips.isEmpty() && m_pendingSize == m_size) {
        discardBuffer(m_finished);
        m_finished = m_buffer;
        m_finishedStride = m_bufferWidth;
        m_finishedSize = m_size;
        m_buffer = nullptr;
        report(ImageComplete);
    }
    if (!m_changed)
        return;

    if (m_buffer && (m_bufferWidth != m_pendingBufferWidth || m_bufferHeight != m_pendingBufferHeight)) {
        discardBuffer(m_buffer);
        m_buffer = nullptr;
    }
    if (!m_buffer) {
        // Left uninitialised: every strip writes all of its cells (the three
        // steps fill a whole region, a strip without a method gets the
        // background), and the receiver reads finished rows only. The pages
        // are first touched by the workers that compute them.
        const size_t cells = size_t(m_pendingBufferWidth) * size_t(m_pendingBufferHeight);
        // If the allocation fails, the pending values and m_changed stay as they are.
        m_buffer = new (std::nothrow) double[cells];
        if (!m_buffer)
            return; // nothing starts; the next change tries again
    }
    // Pending values become current only once a buffer exists, so workers never see a mismatched
    // set.
    m_fractalType = m_pendingFractalType;
    m_position = m_pendingPosition;
    m_calculationSettings = m_pendingCalculationSettings;
    m_size = m_pendingSize;
    m_bufferWidth = m_pendingBufferWidth;
    m_bufferHeight = m_pendingBufferHeight;
    m_changed = false;

    delete m_method;
    // May be null; renderStrip() then fills the strip with the background.
    m_method = FractalMath::createCalculationMethod(m_fractalType);

    if (!m_finalImageOnly)
        report(ImageStarted);
    m_dirty.clear();
    m_strips = stripsFor(m_bufferWidth, m_bufferHeight);
    queueStrips();
}

void FractalCreator::queueStrips()
{
    const int count = m_strips.size();
    TaskManager* taskManager = pool();
    if (count == 0 || !taskManager)
        return;
    taskManager->addTask(this, count);
    m_queued += count;
}

void FractalCreator::renderStrip(std::unique_lock<std::mutex>& lock, const QRect& strip)
{
    // Everything the worker needs is copied under the lock before the computation runs unlocked.
    // The buffer and method stay valid because restart() replaces nothing while this piece counts
    // in m_queued.
    const PlaneMapping mapping = planeMapping(m_position, m_size, strip.left(), strip.top());
    BufferRegion region = bufferRegion(m_buffer, m_bufferWidth, strip);
    const int limit = ::maxIterations(m_calculationSettings, m_position);
    const double detail = m_calculationSettings.detail;
    FractalMath::CalculationMethod* method = m_method;

    lock.unlock();
    if (method) {
        FractalMath::sampleGrid(mapping, region, method, limit);
        FractalMath::interpolateGrid(region);
        FractalMath::refineGrid(mapping, region, method, limit, detail);
    } else {
        // A reused buffer still holds the previous image: without a method the
        // strip shows the background.
        for (int row = 0; row < region.height; ++row) {
            double* cells = region.data + size_t(region.stride) * size_t(row);
            std::fill(cells, cells + region.width, 0.0);
        }
    }
    lock.lock();

    mergeRows(m_dirty, strip, m_size);
    // An unread status, such as ImageStarted, is not overwritten; the dirty rows still accumulate
    // for it.
    if (!m_finalImageOnly && m_status == NothingNew)
        report(RowsFinished);
}

void FractalCreator::report(int status)
{
    m_status = status;
    // With no receiver the status is still stored, but nothing is posted.
    if (QObject* receiver = m_receiver)
        postResultEvent(receiver);
}

void FractalCreator::discardBuffer(double* buffer)
{
    if (!buffer)
        return;
    // A buffer the receiver borrowed is kept as m_retired, and takeResult() frees it later.
    if (buffer == m_lent)
        m_retired = buffer;
    else
        delete[] buffer;
}

TaskManager* FractalCreator::pool()
{
    // Null when there are no services or the pool is gone, and callers then queue nothing.
    EngineServices* services = EngineServices::instance();
    return services ? services->taskManager() : nullptr;
}
