#ifndef WORKERTHREAD_H
#define WORKERTHREAD_H

#include <QThread>

class TaskManager;

// One worker of the task pool: runs the pool's pieces until the pool stops.
class WorkerThread : public QThread
{
    Q_OBJECT
public:
    // The pool is also the thread's parent.
    explicit WorkerThread(TaskManager* pool);

protected:
    void run() override;

private:
    TaskManager* m_pool;
};

#endif
