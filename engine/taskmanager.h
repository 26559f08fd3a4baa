#ifndef TASKMANAGER_H
#define TASKMANAGER_H

#include <QList>
#include <QObject>

#include <condition_variable>
#include <mutex>

class Task;
class WorkerThread;

// The process-wide pool of low-priority worker threads that runs the pieces of
// tasks in the order of their tasks' priorities. The application object owns it
// for the whole run; the engine reaches it through EngineServices.
//
// The queue is guarded by a standard mutex and condition variable rather than
// QMutex: Qt's futex-based mutex is invisible to the thread sanitizer, and the
// pool is the heart of every threaded test.
class TaskManager : public QObject
{
    Q_OBJECT
public:
    // One worker per ideal thread count of the machine (at least one).
    explicit TaskManager(QObject* parent = nullptr);
    // workerCount workers; a count below 1 gives one.
    explicit TaskManager(int workerCount, QObject* parent = nullptr);
    // Stops the workers after their running pieces end; pieces still queued are
    // dropped, and their tasks are told through Task::piecesDropped.
    ~TaskManager() override;

    // Queues count pieces of the task after every queued piece of equal or higher
    // priority and before every piece of lower priority; wakes the workers.
    void addTask(Task* task, int count);
    // Removes every queued piece of the task and returns how many were removed;
    // pieces already running are not affected.
    int removeTask(Task* task);

    int workerCount() const;

    // The worker count the default constructor chooses on this machine.
    static int defaultWorkerCount();

private:
    friend class WorkerThread;

    // Runs the next queued piece on the calling worker; false once the pool stops.
    bool runNext();

    QList<WorkerThread*> m_threads;
    bool m_stopping = false;
    std::mutex m_mutex;
    QList<Task*> m_queue;
    std::condition_variable m_condition;
};

#endif
