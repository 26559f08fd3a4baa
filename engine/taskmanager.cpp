/*
 * Runs a fixed set of worker threads over one priority-ordered queue of task pointers, all guarded
 * by m_mutex. addTask inserts pieces and wakes the workers. Each worker loops in runNext, which
 * waits on m_condition and takes the front piece. The destructor sets m_stopping, joins every
 * worker, then reports each task's unrun pieces through piecesDropped.
 */
#include "taskmanager.h"

#include "task.h"
#include "workerthread.h"

#include <QHash>

TaskManager::TaskManager(QObject* parent)
    : TaskManager(defaultWorkerCount(), parent)
{
}

TaskManager::TaskManager(int workerCount, QObject* parent)
    : QObject(parent)
{
    const int count = qMax(workerCount, 1);
    for (int i = 0; i < count; ++i)
        m_threads.append(new WorkerThread(this));
    // Every worker is created before any starts, so m_threads is complete before a worker runs.
    for (WorkerThread* thread : qAsConst(m_threads))
        thread->start(QThread::LowPriority);
}

TaskManager::~TaskManager()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Setting the flag under the lock means no worker can test its wait predicate between the
        // change and the notification.
        m_stopping = true;
        m_condition.notify_all();
    }
    for (WorkerThread* thread : qAsConst(m_threads))
        thread->wait();

    // Every worker has ended; taking the lock once more also orders their last
    // steps before what follows.
    QList<Task*> droppedTasks;
    QHash<Task*, int> droppedPieces;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The first-seen order of tasks in the queue is kept, and pieces are counted per task, so
        // each task is told once with its total.
        for (Task* task : qAsConst(m_queue)) {
            if (!droppedPieces.contains(task))
                droppedTasks.append(task);
            ++droppedPieces[task];
        }
        m_queue.clear();
    }
    // piecesDropped is called outside the lock, so a task may take the lock again or clean up
    // freely.
    for (Task* task : qAsConst(droppedTasks))
        task->piecesDropped(droppedPieces.value(task));
}

void TaskManager::addTask(Task* task, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int priority = task->priority();
    int place = 0;
    // Worked example: queued priorities [5, 5, 3] and a new priority 5 give place 2, so the new
    // pieces land after both 5s and before the 3.
    while (place < m_queue.size() && m_queue.at(place)->priority() >= priority)
        ++place;
    for (int i = 0; i < count; ++i)
        m_queue.insert(place, task);
    m_condition.notify_all();
}

int TaskManager::removeTask(Task* task)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.removeAll(task);
}

int TaskManager::workerCount() const
{
    return m_threads.size();
}

int TaskManager::defaultWorkerCount()
{
    return qMax(QThread::idealThreadCount(), 1);
}

bool TaskManager::runNext()
{
    Task* task = nullptr;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate guards against spurious wakeups. It also returns at once when a stop was
        // requested before the wait began.
        m_condition.wait(lock, [this] { return m_stopping || !m_queue.isEmpty(); });
        // Stopping wins over a non-empty queue; the pieces left behind are counted by the
        // destructor.
        if (m_stopping)
            return false;
        task = m_queue.takeFirst();
    }
    // The piece runs with the lock released, so other workers and addTask can go on meanwhile.
    task->run();
    return true;
}
