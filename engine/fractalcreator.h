#ifndef FRACTALCREATOR_H
#define FRACTALCREATOR_H

#include "calculationsettings.h"
#include "fractaltype.h"
#include "position.h"
#include "task.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

#include <atomic>
#include <condition_variable>
#include <mutex>

class IterationBuffer;
class TaskManager;

namespace FractalMath {
class CalculationMethod;
}

// Computes the iteration values of one view in the background. The buffer is
// cut into strips of 25 rows, one pool piece per strip; every change of
// fractal, position, settings or size cancels the queued strips and restarts
// the image as soon as no strip runs. Progress reaches the receiver on the GUI
// thread as posted events of type resultEventType; the receiver then calls
// takeResult().
class FractalCreator : public QObject, public Task
{
    Q_OBJECT
public:
    static constexpr int resultEventType = 1001;
    static constexpr int stripHeight = 25;

    // What takeResult() handled.
    enum Status {
        NothingNew = 0,
        ImageStarted = 1,
        RowsFinished = 2,
        ImageComplete = 3,
        ImageCancelled = 4
    };

    explicit FractalCreator(QObject* parent = nullptr);
    // Drops the queued strips and waits for the running ones to end.
    ~FractalCreator() override;

    // Where status events are posted; null posts nothing.
    void setReceiver(QObject* receiver);
    void setPriority(int priority);
    // Report only complete images (status 3) instead of started and updated ones.
    void setFinalImageOnly(bool finalImageOnly);

    // The mapping size of the image: the view size plus one cell on each side.
    void setSize(const QSize& size);
    void setFractalType(const FractalType& type);
    void setPosition(const Position& position);
    void setCalculationSettings(const CalculationSettings& settings);
    void setFractal(const FractalType& type, const Position& position);
    void setEnabled(bool enabled);

    // Hands the pending status to buffer as the status table says and returns it.
    int takeResult(IterationBuffer& buffer);

    // The iteration limit of the current image.
    int maxIterations() const;

    int priority() const override;
    void run() override;
    void piecesDropped(int count) override;

    // Buffer dimensions for a mapping size: 3k + 1 columns, at least the width;
    // whole strips of 25 rows plus a last strip of 3k + 1 rows.
    static int bufferWidthFor(int width);
    static int bufferHeightFor(int height);
    // The strips of a buffer, top first.
    static QList<QRect> stripsFor(int bufferWidth, int bufferHeight);
    // Merges the finished rectangle, clipped to the size, into a list of
    // disjoint full-width row ranges sorted by their top row.
    static void mergeRows(QList<QRect>& rows, const QRect& finished, const QSize& size);

private:
    // All of these run with m_mutex held.
    void cancel();
    void removeQueuedPieces();
    void restart();
    void queueStrips();
    void renderStrip(std::unique_lock<std::mutex>& lock, const QRect& strip);
    void report(int status);
    // Frees a buffer unless the receiver still looks at it (see m_lent).
    void discardBuffer(double* buffer);

    static TaskManager* pool();

    std::atomic<bool> m_finalImageOnly{false};
    std::atomic<int> m_priority{0};
    std::atomic<QObject*> m_receiver{nullptr};

    mutable std::mutex m_mutex;
    bool m_enabled = false;
    FractalType m_fractalType;
    Position m_position;
    CalculationSettings m_calculationSettings;
    QSize m_size{-1, -1};
    int m_bufferWidth = -1;
    int m_bufferHeight = -1;
    FractalMath::CalculationMethod* m_method = nullptr;
    double* m_buffer = nullptr;
    QList<QRect> m_strips;
    int m_queued = 0;
    std::condition_variable m_idle;

    bool m_changed = false;
    FractalType m_pendingFractalType;
    Position m_pendingPosition;
    CalculationSettings m_pendingCalculationSettings;
    QSize m_pendingSize{-1, -1};
    int m_pendingBufferWidth = -1;
    int m_pendingBufferHeight = -1;

    int m_status = NothingNew;
    QList<QRect> m_dirty;
    double* m_finished = nullptr;
    int m_finishedStride = 0;
    QSize m_finishedSize;

    // The buffer the receiver borrowed with the last status 1 it took. A
    // restart that replaces it keeps it as m_retired until the receiver has
    // taken the next result, so that a recolouring of the old picture in
    // between never reads freed memory.
    double* m_lent = nullptr;
    double* m_retired = nullptr;
};

#endif
