#include "workerthread.h"

#include "taskmanager.h"

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// Under the default scheduler the thread priority given to QThread::start has
// no effect, so the worker also raises its own nice value: computation then
// yields to the user interface whenever both want a processor.
constexpr int workerNiceIncrement = 10;
constexpr int weakestNiceValue = 19;

void lowerCurrentThreadPriority()
{
    const id_t thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return;
    const int lowered = qMin(current + workerNiceIncrement, weakestNiceValue);
    if (lowered > current)
        setpriority(PRIO_PROCESS, thread, lowered);
}
#else
void lowerCurrentThreadPriority()
{
}
#endif

} // namespace

WorkerThread::WorkerThread(TaskManager* pool)
    : QThread(pool)
    , m_pool(pool)
{
}

void WorkerThread::run()
{
    lowerCurrentThreadPriority();
    while (m_pool->runNext()) {
    }
}
