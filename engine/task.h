#ifndef TASK_H
#define TASK_H

// A unit of background work offered to the task pool as pieces: a task with n
// units of work queues n pieces of itself, and each piece becomes one call of
// run() on some worker thread. What a piece does is the task's own business.
class Task
{
public:
    virtual ~Task() = default;

    // The current priority; higher runs first. Called by the pool under its own
    // lock, so it must be cheap and take no lock.
    virtual int priority() const = 0;

    // Carries out one piece on a worker thread, without the pool's lock held.
    virtual void run() = 0;

    // Called by the pool when it shuts down with count pieces of this task still
    // queued: they will never run, and the task must not wait for them.
    virtual void piecesDropped(int count) { (void)count; }
};

#endif
