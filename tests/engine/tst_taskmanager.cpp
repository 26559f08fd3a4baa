/*
 * Tests TaskManager, a pool of worker threads that runs queued pieces of Task objects in priority
 * order. Most tests start a one-worker pool, park its worker in a GateTask piece, and queue
 * LetterTask pieces from a short script through applyScript(). They then open the gate and compare
 * the letters RunLog collected with the expected order. MeetingTask proves the workers run side by
 * side at low priority, RequeueingTask calls the pool from inside run(), and the last tests
 * destroy pools with busy and idle workers. Waits give up after workerWaitSeconds, so a failure is
 * reported instead of hanging the test.
 */
#include "enginetestapplication.h"
#include "gatetask.h"
#include "taskmanager.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The order in which pieces ran, one letter per piece.
class RunLog
{
public:
    // Called from worker threads. Notifying under the lock wakes waitForLength() as soon as the
    // log grows.
    void append(QChar name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text.append(name);
        m_changed.notify_all();
    }

    // Returns false on timeout, so a piece that never runs fails the QVERIFY instead of blocking
    // the test. The predicate also guards against spurious wakeups.
    bool waitForLength(int length)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(workerWaitSeconds),
                                  [&] { return m_text.size() >= length; });
    }

    // Returns a copy taken under the lock, so the caller can read it while workers still append.
    QString text() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_text;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_text;
};

// A task that writes its letter into the log for every piece that runs and
// remembers how many of its pieces the pool dropped.
class LetterTask : public Task
{
public:
    // The log is not owned and must outlive every piece of the task.
    LetterTask(QChar name, int priority, RunLog* log)
        : m_name(name)
        , m_priority(priority)
        , m_log(log)
    {
    }

    // m_priority is atomic because the test thread can change it with setPriority() while pieces
    // of the task are still queued and the pool may read it.
    int priority() const override { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }
    // Each piece counts its run and then logs its letter, so the log length and runs() agree.
    void run() override
    {
        ++m_runs;
        m_log->append(m_name);
    }
    // Adds each report to the total, so runs() plus dropped() accounts for every queued piece in
    // the destruction test.
    void piecesDropped(int count) override { m_dropped += count; }

    int runs() const { return m_runs; }
    int dropped() const { return m_dropped; }

private:
    QChar m_name;
    std::atomic<int> m_priority;
    RunLog* m_log;
    std::atomic<int> m_runs{0};
    std::atomic<int> m_dropped{0};
};

// Tasks by letter, made on first use.
class LetterTasks
{
public:
    explicit LetterTasks(RunLog* log)
        : m_log(log)
    {
    }

    // The priority only counts on the first call for a letter. Later calls return the same task
    // and ignore it, which is why applyScript() can pass 0 for "A=5". The shared_ptr keeps every
    // task alive as long as this object.
    LetterTask* task(QChar name, int priority)
    {
        auto& slot = m_tasks[name];
        if (!slot)
            slot.reset(new LetterTask(name, priority, m_log));
        return slot.get();
    }

private:
    RunLog* m_log;
    QHash<QChar, std::shared_ptr<LetterTask>> m_tasks;
};

// Applies a queue script to a pool: "A:1:2" queues 2 pieces of task A at
// priority 1 (the priority given when A is first named), "A=5" changes A's
// priority afterwards. Returns the number of pieces queued.
int applyScript(TaskManager& pool, LetterTasks& tasks, const QString& script)
{
    int queued = 0;
    // Consecutive spaces yield no empty steps. An empty script yields no steps at all, so it
    // queues nothing and returns 0.
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        const QChar name = step.at(0);
        // "A=5" is told apart from "A:1:2" by its second character, and the text after '=' is the
        // new priority.
        if (step.at(1) == QLatin1Char('=')) {
            tasks.task(name, 0)->setPriority(step.mid(2).toInt());
            continue;
        }
        // "A:1:2" splits into "A", "1" and "2": priority 1, used only if A is new, and a count of
        // 2.
        const QStringList parts = step.split(QLatin1Char(':'));
        const int count = parts.at(2).toInt();
        // A count of 0 is passed on to the pool and adds nothing to queued.
        pool.addTask(tasks.task(name, parts.at(1).toInt()), count);
        queued += count;
    }
    return queued;
}

#ifdef Q_OS_LINUX
// On Linux, getpriority with PRIO_PROCESS and a thread id reads that one thread's nice value.
// gettid is reached through syscall to get the calling thread's id.
int currentThreadNiceValue()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}
#endif

// Holds each piece until pieces pieces run at once, then records the thread
// and its priorities: proves that the pool's workers are distinct threads
// running side by side.
class MeetingTask : public Task
{
public:
    // pieces is both the number of pieces queued and the number that must be inside run() at once
    // for the meeting to succeed.
    explicit MeetingTask(int pieces)
        : m_pieces(pieces)
    {
    }

    int priority() const override { return 0; }
    // Records the thread, its Qt priority and, on Linux, its nice value, then waits until pieces
    // entries exist, which requires that many pieces running side by side. Each finishing piece
    // overwrites m_met with the result of its own wait and raises m_done. The notifications wake
    // waitUntilDone() and any piece still waiting.
    void run() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_threads.insert(QThread::currentThread());
        m_priorities.append(QThread::currentThread()->priority());
#ifdef Q_OS_LINUX
        m_niceValues.append(currentThreadNiceValue());
#endif
        m_changed.notify_all();
        m_met = m_changed.wait_for(lock, std::chrono::seconds(workerWaitSeconds),
                                   [this] { return m_priorities.size() >= m_pieces; });
        ++m_done;
        m_changed.notify_all();
    }

    // Becomes true once every piece has left run(). The test reads the public fields only after
    // this returns.
    bool waitUntilDone()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(workerWaitSeconds),
                                  [this] { return m_done >= m_pieces; });
    }

    const int m_pieces;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QSet<QThread*> m_threads;
    QList<QThread::Priority> m_priorities;
    QList<int> m_niceValues;
    bool m_met = false;
    int m_done = 0;
};

// Queues further pieces of itself from inside run() until it has run total
// times, and removes its (absent) queued pieces on the way: a piece may call
// the pool that runs it.
class RequeueingTask : public Task
{
public:
    RequeueingTask(TaskManager* pool, int total)
        : m_pool(pool)
        , m_total(total)
    {
    }

    int priority() const override { return 0; }
    // Holds its own mutex for the whole piece, so a requeued piece that starts on the other worker
    // waits until this one returns, and runs are counted one at a time. removeTask is expected to
    // find nothing, because this piece is running and the next is added only afterwards. A new
    // piece is queued until m_runs reaches m_total.
    void run() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_runs;
        m_removedWhileRunning += m_pool->removeTask(this);
        if (m_runs < m_total)
            m_pool->addTask(this, 1);
        m_changed.notify_all();
    }

    bool waitUntilDone()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(workerWaitSeconds),
                                  [this] { return m_runs >= m_total; });
    }

    TaskManager* m_pool;
    const int m_total;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_runs = 0;
    int m_removedWhileRunning = 0;
};

} // namespace

class TaskManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void queueOrder_data();
    void queueOrder();
    void removeTask_data();
    void removeTask();
    void workerCount_data();
    void workerCount();
    void workersAreLowPriorityThreads_data();
    void workersAreLowPriorityThreads();
    void piecesMayCallThePoolFromRun();
    void destructionEndsRunningPiecesAndReportsQueuedOnes();
    void destructionWithoutPiecesReturns();
};

// The rows fit a queue in which a new piece goes before the first queued piece whose task now has
// a lower priority, and otherwise at the end. A changed priority never moves pieces that are
// already queued.
void TaskManagerTest::queueOrder_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("order");

    QTest::newRow("lower priority joins at the end") << "A:1:2 B:0:1 C:0:1" << "AABC";
    // D, at priority 1, walks past both A pieces (equal priority) and stops at B (0), giving
    // AADBC.
    QTest::newRow("higher priority passes lower ones") << "A:1:2 B:0:1 C:0:1 D:1:1" << "AADBC";
    QTest::newRow("negative priority runs last") << "A:1:2 B:0:1 C:0:1 D:1:1 E:-1:1" << "AADBCE";
    QTest::newRow("three high pieces before five low ones") << "L:0:5 H:1:3" << "HHHLLLLL";
    QTest::newRow("three pieces after five of equal priority") << "A:1:5 H:1:3" << "AAAAAHHH";
    QTest::newRow("equal priorities first come, first served") << "A:0:1 B:0:1 A:0:1 C:0:1" << "ABAC";
    QTest::newRow("count zero queues nothing") << "A:0:2 Z:9:0 B:0:1" << "AAB";
    QTest::newRow("negative priorities ordered too") << "A:-1:1 B:-2:1 C:-1:1 D:0:1" << "DACB";
    QTest::newRow("a changed priority keeps queued places") << "A:0:1 B:0:1 A=2" << "AB";
    QTest::newRow("later pieces see the changed priority") << "A:0:2 A=2 B:1:1" << "AAB";
    // C stops at A, whose priority is now −1, before it reaches B at 0, giving CAB.
    QTest::newRow("walk stops at the first lower piece") << "A:0:1 B:0:1 A=-1 C:0:1" << "CAB";
}

void TaskManagerTest::queueOrder()
{
    QFETCH(QString, script);
    QFETCH(QString, order);

    // With the single worker held by the gate piece, every script piece is queued before any of
    // them runs. The log then shows queue order, not arrival order.
    TaskManager pool(1);
    GateTask gate;
    pool.addTask(&gate, 1);
    // Without this wait, the worker could still pick up a script piece before the gate piece.
    QVERIFY(gate.waitUntilEntered(1));

    RunLog log;
    LetterTasks tasks(&log);
    const int queued = applyScript(pool, tasks, script);
    gate.open();
    QVERIFY(log.waitForLength(queued));
    QCOMPARE(log.text(), order);
}

// removed is the count removeTask() returns for task A, and order is what runs afterwards. A's
// pieces go whether they were queued at one priority or several: "A:2:1 B:1:1 C:0:1 A:2:1" removes
// 2 and leaves BC.
void TaskManagerTest::removeTask_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("order");

    QTest::newRow("every queued piece of the task") << "A:0:3 B:0:2 A:0:1" << 4 << "BB";
    QTest::newRow("across priorities") << "A:2:1 B:1:1 C:0:1 A:2:1" << 2 << "BC";
    QTest::newRow("task without queued pieces") << "B:0:2" << 0 << "BB";
    QTest::newRow("empty queue") << "" << 0 << "";
}

void TaskManagerTest::removeTask()
{
    QFETCH(QString, script);
    QFETCH(int, removed);
    QFETCH(QString, order);

    TaskManager pool(1);
    GateTask gate;
    pool.addTask(&gate, 1);
    QVERIFY(gate.waitUntilEntered(1));

    RunLog log;
    LetterTasks tasks(&log);
    const int queued = applyScript(pool, tasks, script);
    // Returns the existing A, or a new A with no pieces when the script never named it, as in the
    // empty-queue row.
    LetterTask* target = tasks.task(QLatin1Char('A'), 0);
    QCOMPARE(pool.removeTask(target), removed);
    // A second removal finds nothing of A left.
    QCOMPARE(pool.removeTask(target), 0);
    // The running piece is not affected by removing its task.
    QCOMPARE(pool.removeTask(&gate), 0);

    gate.open();
    // The gate piece must finish first. The log must then reach queued − removed letters with none
    // of them from A.
    QVERIFY(gate.waitUntilLeft(1));
    QVERIFY(log.waitForLength(queued - removed));
    QCOMPARE(log.text(), order);
    QCOMPARE(target->runs(), 0);
}

// Requests below one still give one worker.
void TaskManagerTest::workerCount_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("workers");

    QTest::newRow("unknown machine") << -1 << 1;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("eight") << 8 << 8;
}

void TaskManagerTest::workerCount()
{
    QFETCH(int, requested);
    QFETCH(int, workers);

    TaskManager pool(requested);
    QCOMPARE(pool.workerCount(), workers);

    // The default constructor follows QThread::idealThreadCount(), raised to at least 1.
    // defaultWorkerCount() reports the same number without needing a pool.
    TaskManager machinePool;
    QCOMPARE(machinePool.workerCount(), qMax(QThread::idealThreadCount(), 1));
    QCOMPARE(TaskManager::defaultWorkerCount(), machinePool.workerCount());
}

void TaskManagerTest::workersAreLowPriorityThreads_data()
{
    QTest::addColumn<int>("workers");

    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("eight") << 8;
}

void TaskManagerTest::workersAreLowPriorityThreads()
{
    QFETCH(int, workers);

    TaskManager pool(workers);
    MeetingTask meeting(workers);
    pool.addTask(&meeting, workers);
    QVERIFY(meeting.waitUntilDone());
    QVERIFY(meeting.m_met);

    // n pieces can only all meet if n threads run them at once. The set of threads must therefore
    // have n members and must not contain the test thread.
    QCOMPARE(meeting.m_threads.size(), workers);
    QVERIFY(!meeting.m_threads.contains(QThread::currentThread()));
    for (QThread::Priority priority : qAsConst(meeting.m_priorities))
        QCOMPARE(priority, QThread::LowPriority);
#ifdef Q_OS_LINUX
    // On Linux a worker's nice value must be above the test thread's. When the test thread is
    // already at 19, the highest nice value, no larger value exists and the check is skipped.
    const int interfaceNice = currentThreadNiceValue();
    for (int nice : qAsConst(meeting.m_niceValues)) {
        if (interfaceNice < 19)
            QVERIFY2(nice > interfaceNice, qPrintable(QStringLiteral("worker nice %1, interface nice %2")
                                                          .arg(nice)
                                                          .arg(interfaceNice)));
    }
#endif
}

void TaskManagerTest::piecesMayCallThePoolFromRun()
{
    // Two workers let a requeued piece start on the other thread while the current run() still
    // holds the task's mutex. Completing 50 runs with nothing removed shows that a piece may call
    // addTask() and removeTask() from inside run().
    TaskManager pool(2);
    RequeueingTask task(&pool, 50);
    pool.addTask(&task, 1);
    QVERIFY(task.waitUntilDone());
    QCOMPARE(task.m_removedWhileRunning, 0);
}

void TaskManagerTest::destructionEndsRunningPiecesAndReportsQueuedOnes()
{
    const int workers = 2;
    const int queued = 5;
    // Both workers sit in gate pieces with 5 W pieces queued behind them.
    auto pool = std::make_unique<TaskManager>(workers);
    GateTask gate;
    pool->addTask(&gate, workers);
    QVERIFY(gate.waitUntilEntered(workers));

    RunLog log;
    LetterTask waiting(QLatin1Char('W'), 0, &log);
    pool->addTask(&waiting, queued);

    std::atomic<bool> destroyed{false};
    // The pool is destroyed on another thread because its destructor is expected to wait for the
    // running gate pieces, and only this thread can open the gate.
    std::thread destroyer([&] {
        pool.reset();
        destroyed = true;
    });
    // The gate may open before or after the destructor starts, so the workers may or may not take
    // some W pieces first. For that reason the checks below count runs and drops together: 2 runs
    // with 3 drops pass just as 0 runs with 5 drops do.
    gate.open();
    destroyer.join();

    QVERIFY(destroyed);
    // The pieces that ran when the pool began to stop ended first...
    QCOMPARE(gate.left(), workers);
    // ...and each queued piece either ran before the stop or was reported dropped.
    QCOMPARE(waiting.runs() + waiting.dropped(), queued);
    // Every run wrote one letter, so the log length equals runs().
    QCOMPARE(log.text().size(), waiting.runs());
}

void TaskManagerTest::destructionWithoutPiecesReturns()
{
    // A count of 0 queues nothing, so destroying four idle workers must return without running the
    // task or reporting any drops.
    RunLog log;
    LetterTask idle(QLatin1Char('I'), 0, &log);
    {
        TaskManager pool(4);
        pool.addTask(&idle, 0);
    }
    QCOMPARE(idle.runs(), 0);
    QCOMPARE(idle.dropped(), 0);
}

SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, TaskManagerTest)

#include "tst_taskmanager.moc"
