#ifndef GATETASK_H
#define GATETASK_H

#include "task.h"

#include <condition_variable>
#include <mutex>

// A task whose pieces hold their worker until the gate opens. Tests queue one
// piece per worker to keep a pool busy while they arrange its queue, then open
// the gate and let the queued pieces run.
class GateTask : public Task
{
public:
    explicit GateTask(int priority = 1000);
    ~GateTask() override;

    int priority() const override;
    void run() override;

    // Waits (bounded) until at least pieces pieces have entered run().
    bool waitUntilEntered(int pieces);
    // Waits (bounded) until at least pieces pieces have left run().
    bool waitUntilLeft(int pieces);
    // Lets every held and every later piece through.
    void open();

    int left() const;

private:
    const int m_priority;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_entered = 0;
    int m_left = 0;
};

// How long a test waits for worker threads before it gives up and fails. Only a
// guard against hanging: nothing is measured.
constexpr int workerWaitSeconds = 60;

#endif
