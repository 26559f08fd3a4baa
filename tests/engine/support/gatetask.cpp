/*
 * Holds each piece that enters run() until open() is called, and counts the pieces that enter and
 * leave so tests can wait on both counts. One mutex guards all state, and every change notifies
 * all waiters, because waiting tests, held pieces and the destructor all sleep on the same
 * condition variable.
 */
#include "gatetask.h"

#include <chrono>

GateTask::GateTask(int priority)
    : m_priority(priority)
{
}

GateTask::~GateTask()
{
    // Held pieces must have left run() before the gate goes away.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
    // Opening first lets held pieces leave, so this wait cannot block on a piece the gate itself
    // still holds.
    m_changed.wait(lock, [this] { return m_left == m_entered; });
}

int GateTask::priority() const
{
    return m_priority;
}

void GateTask::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_entered;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_open; });
    ++m_left;
    m_changed.notify_all();
}

bool GateTask::waitUntilEntered(int pieces)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(workerWaitSeconds),
                              [&] { return m_entered >= pieces; });
}

bool GateTask::waitUntilLeft(int pieces)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(workerWaitSeconds),
                              [&] { return m_left >= pieces; });
}

void GateTask::open()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

int GateTask::left() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_left;
}
