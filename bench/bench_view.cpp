// The whole default view computed through the tile renderer on 1, 2, 4 and 8
// workers: the time from a restart until every row has reached the receiver.
#include "benchscenes.h"
#include "calculationsettings.h"
#include "engineservices.h"
#include "fractalcreator.h"
#include "iterationbuffer.h"
#include "taskmanager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Offers the tile renderer a task pool with a chosen number of workers.
class ViewBenchApplication : public QCoreApplication, public EngineServices
{
public:
    ViewBenchApplication(int& argc, char** argv)
        : QCoreApplication(argc, argv)
    {
    }

    TaskManager* taskManager() const override { return m_pool.get(); }
    ApplicationData* applicationData() const override { return nullptr; }

    void useWorkers(int workers)
    {
        if (!m_pool || m_pool->workerCount() != workers)
            m_pool = std::make_unique<TaskManager>(workers);
    }

private:
    std::unique_ptr<TaskManager> m_pool;
};

// Stands for the renderer: takes every result and ends the wait once every
// row of the image has been handed over.
class RowWaiter : public QObject
{
public:
    explicit RowWaiter(FractalCreator& creator)
        : m_creator(creator)
    {
    }

    void wait() { m_loop.exec(); }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::Type(FractalCreator::resultEventType))
            return QObject::event(event);
        m_creator.takeResult(m_result);
        if (m_result.data() && m_result.dirtyRects() == QList<QRect>{QRect(QPoint(0, 0), m_result.size())}) {
            m_result.setDirtyRects({});
            m_loop.quit();
        }
        return true;
    }

private:
    FractalCreator& m_creator;
    IterationBuffer m_result;
    QEventLoop m_loop;
};

void BM_DefaultViewThroughRenderer(benchmark::State& state)
{
    const int workers = int(state.range(0));
    static_cast<ViewBenchApplication*>(QCoreApplication::instance())->useWorkers(workers);
    const BenchScene& scene = benchScenes().first();
    const QSize size = benchViewSize() + QSize(2, 2);

    FractalCreator creator;
    RowWaiter waiter(creator);
    creator.setReceiver(&waiter);
    creator.setCalculationSettings(defaultCalculationSettings());
    creator.setFractal(scene.type, scene.position);
    creator.setSize(size);
    creator.setEnabled(true);
    waiter.wait();

    for (auto _ : state) {
        creator.setPosition(scene.position); // the same view again, from scratch
        waiter.wait();
    }
    state.counters["workers"] = workers;
    state.counters["pixels/s"] =
        benchmark::Counter(double(size.width()) * size.height(), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_DefaultViewThroughRenderer)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    ViewBenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
