// The fast paths against the scalar path, as ratios within one run: integer kernels per
// family on an all-inside grid, whole-view sampling on one thread, the default view through
// the tile renderer on 1 and on all workers, and recolouring.
#include "benchscenes.h"
#include "bufferregion.h"
#include "colorizebuffer.h"
#include "colormap.h"
#include "engineservices.h"
#include "fractalcreator.h"
#include "fractalmath/calculationmethod.h"
#include "fractalmath/kernelpath.h"
#include "fractalmath/sampling.h"
#include "gradient.h"
#include "iterationbuffer.h"
#include "planemapping.h"
#include "taskmanager.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using FractalMath::KernelPath;

namespace {

const char* pathName(KernelPath path)
{
    switch (path) {
    case KernelPath::Scalar: return "scalar";
    case KernelPath::Sse2: return "sse2";
    case KernelPath::Avx2: return "avx2";
    }
    // Reached only for a value outside the three listed paths.
    return "?";
}

const KernelPath allPaths[] = {KernelPath::Scalar, KernelPath::Sse2, KernelPath::Avx2};

// Offers the tile renderer its task pool, with a chosen number of workers.
class BenchApplication : public QGuiApplication, public EngineServices
{
public:
    BenchApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}
    ~BenchApplication() override { delete m_pool; }
    // Until setWorkers runs, this returns null.
    TaskManager* taskManager() const override { return m_pool; }
    ApplicationData* applicationData() const override { return nullptr; }
    void setWorkers(int count)
    {
        // Asking again for the same count keeps the existing pool, so repeated runs with one
        // worker count reuse it.
        if (m_pool && m_pool->workerCount() == count)
            return;
        delete m_pool;
        m_pool = new TaskManager(count);
    }

private:
    TaskManager* m_pool = nullptr;
};

BenchApplication* application()
{
    // The static_cast holds because main builds a BenchApplication before any benchmark runs.
    return static_cast<BenchApplication*>(QCoreApplication::instance());
}

// Integer kernels on a grid inside every set of the family: no point escapes early, so
// every point runs to the limit.
void insideKernel(benchmark::State& state, KernelPath path, int n, int formula, bool julia)
{
    // A path this processor cannot run is reported as skipped rather than measured.
    if (!FractalMath::isKernelPathSupported(path)) {
        state.SkipWithError("not supported here");
        return;
    }
    // The kernel path is a global setting: it is chosen before the method is created and reset to
    // the fastest path when the run ends.
    FractalMath::setKernelPath(path);
    std::unique_ptr<FractalMath::CalculationMethod> method(
        julia ? FractalMath::createJuliaFastMethod(0.05, -0.05, n, formula)
              : FractalMath::createMandelbrotFastMethod(n, formula));
    const int limit = 1000;
    const int side = 32;
    std::vector<double> xs, ys, values(side * side);
    // The 32 x 32 grid spans -0.1 to 0.09375 on each axis (j = 31 gives -0.1 + 0.2 * 31 / 32), so
    // every point lies near the origin.
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            xs.push_back(-0.1 + 0.2 * j / side);
            ys.push_back(-0.1 + 0.2 * i / side);
        }
    }
    // Only the batch call is timed; the grid is built once beforehand.
    for (auto _ : state) {
        method->calculateBatch(xs.data(), ys.data(), values.data(), int(xs.size()), limit);
        benchmark::DoNotOptimize(values.data());
    }
    // Any non-zero value counts as an escape, and the run is then marked as failed, because the
    // iteration counter below assumes that every point runs to the limit.
    for (double v : values) {
        if (v != 0.0) {
            state.SkipWithError("a point escaped");
            break;
        }
    }
    // Each batch counts 1024 points times 999 iterations, 1,022,976 in all; the
    // iteration-invariant rate multiplies this by the number of runs and divides by the time.
    state.counters["iterations"] = benchmark::Counter(double(xs.size()) * (limit - 1),
                                                      benchmark::Counter::kIsIterationInvariantRate);
    FractalMath::setKernelPath(FractalMath::fastestKernelPath());
}

// The three steps over a whole 1920 x 1080 view on this one thread.
void sampling(benchmark::State& state, KernelPath path, const BenchScene& scene)
{
    if (!FractalMath::isKernelPathSupported(path)) {
        state.SkipWithError("not supported here");
        return;
    }
    FractalMath::setKernelPath(path);
    const QSize view = benchViewSize();
    const CalculationSettings settings = defaultCalculationSettings();
    const int limit = maxIterations(settings, scene.position);
    std::unique_ptr<FractalMath::CalculationMethod> method(FractalMath::createCalculationMethod(scene.type));
    // The buffer size and its strips come from FractalCreator, so the work here is split the same
    // way as in the creator.
    const int width = FractalCreator::bufferWidthFor(view.width());
    const int height = FractalCreator::bufferHeightFor(view.height());
    std::vector<double> cells(size_t(width) * height);
    const QList<QRect> strips = FractalCreator::stripsFor(width, height);
    for (auto _ : state) {
        for (const QRect& strip : strips) {
            BufferRegion region = bufferRegion(cells.data(), width, strip);
            // Each strip gets its own mapping, which starts at the strip's top row with no
            // horizontal offset.
            const PlaneMapping mapping = planeMapping(scene.position, view, 0, strip.top());
            // The same three steps run strip by strip for every path, so only the kernel path
            // differs between runs.
            FractalMath::sampleGrid(mapping, region, method.get(), limit);
            FractalMath::interpolateGrid(region);
            FractalMath::refineGrid(mapping, region, method.get(), limit, settings.detail);
        }
        // Without this, the compiler could drop sampling whose output is never read.
        benchmark::DoNotOptimize(cells.data());
    }
    // The pixel counter uses the view size, not the buffer size, so its rate compares with the one
    // from wholeView.
    state.counters["pixels"] = benchmark::Counter(double(view.width()) * view.height(),
                                                  benchmark::Counter::kIsIterationInvariantRate);
    FractalMath::setKernelPath(FractalMath::fastestKernelPath());
}

// Takes the creator's results and ends the wait when the complete image arrives.
class ImageWaiter : public QObject
{
public:
    explicit ImageWaiter(FractalCreator& creator) : m_creator(creator) {}
    bool event(QEvent* event) override
    {
        // Events other than the creator's result type go to QObject's default handling.
        if (event->type() != QEvent::Type(FractalCreator::resultEventType))
            return QObject::event(event);
        // Partial results are taken and dropped; only ImageComplete ends the wait.
        if (m_creator.takeResult(m_result) == FractalCreator::ImageComplete)
            m_loop.quit();
        return true;
    }
    // The nested event loop is what delivers the creator's result events to this object while it
    // waits.
    void wait() { m_loop.exec(); }

private:
    FractalCreator& m_creator;
    IterationBuffer m_result;
    QEventLoop m_loop;
};

// A scene at 1920 x 1080 through the tile renderer, on `workers` worker threads.
void wholeView(benchmark::State& state, KernelPath path, const BenchScene& scene)
{
    if (!FractalMath::isKernelPathSupported(path)) {
        state.SkipWithError("not supported here");
        return;
    }
    FractalMath::setKernelPath(path);
    // state.range(0) is the worker count given with Arg; the pool is rebuilt only when that count
    // changes.
    application()->setWorkers(int(state.range(0)));
    FractalCreator creator;
    ImageWaiter waiter(creator);
    creator.setReceiver(&waiter);
    creator.setFinalImageOnly(true);
    creator.setCalculationSettings(defaultCalculationSettings());
    creator.setFractal(scene.type, scene.position);
    // The two extra pixels on each axis give the 3 x 3 colouring filter its border, as in
    // ColouringScene, while the pixel counter counts only the view.
    creator.setSize(benchViewSize() + QSize(2, 2));
    creator.setEnabled(true);
    // This first, untimed wait takes up the initial computation, so the loop measures only
    // recomputations of the same view.
    waiter.wait();
    for (auto _ : state) {
        creator.setPosition(scene.position); // the same view again, from scratch
        waiter.wait();
    }
    state.counters["pixels"] = benchmark::Counter(double(benchViewSize().width()) * benchViewSize().height(),
                                                  benchmark::Counter::kIsIterationInvariantRate);
    FractalMath::setKernelPath(FractalMath::fastestKernelPath());
}

struct ColouringScene
{
    // Computes the first scene's cell buffer and colour table once, so no recolour run times the
    // sampling.
    ColouringScene()
    {
        const BenchScene& scene = benchScenes().first();
        const QSize view = benchViewSize();
        size = view + QSize(2, 2);
        // stride is the buffer width for the padded size; the colouring code steps through rows
        // with it.
        stride = FractalCreator::bufferWidthFor(size.width());
        const int height = FractalCreator::bufferHeightFor(size.height());
        cells.resize(size_t(stride) * height);
        std::unique_ptr<FractalMath::CalculationMethod> method(FractalMath::createCalculationMethod(scene.type));
        const CalculationSettings settings = defaultCalculationSettings();
        for (const QRect& strip : FractalCreator::stripsFor(stride, height)) {
            BufferRegion region = bufferRegion(cells.data(), stride, strip);
            const PlaneMapping mapping = planeMapping(scene.position, size, 0, strip.top());
            const int limit = maxIterations(settings, scene.position);
            FractalMath::sampleGrid(mapping, region, method.get(), limit);
            FractalMath::interpolateGrid(region);
            FractalMath::refineGrid(mapping, region, method.get(), limit, settings.detail);
        }
        table.resize(colorTableSize);
        defaultGradient().fillColorTable(table.data(), colorTableSize);
    }

    QSize size;
    int stride = 0;
    std::vector<double> cells;
    std::vector<QRgb> table;
};

const ColouringScene& colouringScene()
{
    // A function-local static builds the scene on the first recolour run and shares it with the
    // second.
    static const ColouringScene scene;
    return scene;
}

// Colouring each filter tap separately: nine table look-ups per pixel.
void colourTapByTap(QImage& image, const double* cells, int stride, const ColorMap& map)
{
    // The weights sum to 16, so the division at the end is a shift by 4.
    static const int weights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    for (int y = 0; y < image.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb high = 0;
            QRgb low = 0;
            for (int k = 0; k < 3; ++k) {
                for (int m = 0; m < 3; ++m) {
                    const QRgb c = map.colorAt(cells[x + m + (y + k) * stride]);
                    // Each channel is split into its high and low nibble so that the weighted sums
                    // of the three channels never run into each other inside one 32-bit word: for
                    // a white pixel, each channel sums to 16 * 0xF0 = 0xF00 in high and 16 * 0x0F
                    // = 0xF0 in low.
                    high += weights[k][m] * (c & 0xF0F0F0);
                    low += weights[k][m] * (c & 0x0F0F0F);
                }
            }
            // Adding the low sums with their own low nibble masked off and then shifting by 4
            // gives floor(sum / 16) per channel: 0xF00 + 0xF0 = 0xFF0, and 0xFF0 >> 4 = 0xFF. The
            // alpha byte is then set to opaque.
            out[x] = ((high + (low & 0xF0F0F0)) >> 4) | 0xFF000000;
        }
    }
}

void recolour(benchmark::State& state, bool fast)
{
    const ColouringScene& scene = colouringScene();
    const ColorMap map(scene.table.data(), colorTableSize, 0xFF000000u, defaultColorSettings());
    IterationBuffer buffer;
    buffer.borrow(const_cast<double*>(scene.cells.data()), scene.stride, scene.size);
    // The image has the view's size, two pixels smaller than the buffer on each axis, which leaves
    // room for the 3 x 3 taps.
    QImage image(benchViewSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        // Both branches fill the same image from the same cells and colour map, so the two
        // benchmarks differ only in the colouring code.
        if (fast)
            colorizeBuffer(image, buffer, image.rect(), map, 3);
        else
            colourTapByTap(image, scene.cells.data(), scene.stride, map);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pixels"] = benchmark::Counter(double(image.width()) * image.height(),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void registerAll()
{
    // 2 x 5 x 4 x 3 loops give 120 InsideKernel benchmarks, one for each combination.
    for (bool julia : {false, true}) {
        for (int n = 2; n <= 6; ++n) {
            for (int formula = 0; formula < 4; ++formula) {
                for (KernelPath path : allPaths) {
                    const std::string name = std::string("InsideKernel/") + (julia ? "julia" : "mandelbrot") + "/n"
                        + std::to_string(n) + "/formula" + std::to_string(formula) + "/" + pathName(path);
                    benchmark::RegisterBenchmark(name.c_str(), insideKernel, path, n, formula, julia)
                        ->Unit(benchmark::kMicrosecond);
                }
            }
        }
    }
    for (const BenchScene& scene : benchScenes()) {
        for (KernelPath path : allPaths) {
            const std::string name = "ViewSampling/" + scene.name.toStdString() + "/" + pathName(path);
            benchmark::RegisterBenchmark(name.c_str(), sampling, path, scene)->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }
    // This runs before any pool exists, so it uses TaskManager's static default count.
    const int allWorkers = TaskManager::defaultWorkerCount();
    for (int index : {0, 1}) { // the default view, and a deep one where the kernels dominate
        const BenchScene& scene = benchScenes().at(index);
        for (KernelPath path : allPaths) {
            const std::string name = "WholeView/" + scene.name.toStdString() + "/" + pathName(path);
            auto* bench = benchmark::RegisterBenchmark(name.c_str(), wholeView, path, scene)
                              ->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("workers");
            bench->Arg(1);
            // Arg(allWorkers) is skipped when it is 1, so the one-worker run is not registered
            // twice.
            if (allWorkers > 1)
                bench->Arg(allWorkers);
        }
    }
    benchmark::RegisterBenchmark("Recolour/Level3/TapByTap", recolour, false)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Recolour/Level3/Fast", recolour, true)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}

int main(int argc, char** argv)
{
    // The application must exist before any benchmark runs, because wholeView reaches the pool
    // through application().
    BenchApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
