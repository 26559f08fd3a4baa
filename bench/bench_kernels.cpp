// One thread: the kernels point by point, and the three-step sampling of whole views.
#include "benchscenes.h"
#include "bufferregion.h"
#include "fractalmath/calculationmethod.h"
#include "fractalmath/sampling.h"
#include "planemapping.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Every fourth pixel of the view in both directions: the rate does not depend on the count.
constexpr int kernelGridStep = 4;

// Counts the cells the sampling evaluates and the kernel iterations they need.
class CountingMethod : public FractalMath::CalculationMethod
{
public:
    // Wraps another method: each call counts one point and that point's kernel iterations, then
    // returns the inner result unchanged, so sampling behaves as it does with the plain method.
    CountingMethod(const FractalType& type, FractalMath::CalculationMethod* inner)
        : type(type), inner(inner)
    {
    }
    double calculate(double x, double y, int maxIterations) const override
    {
        ++points;
        iterations += kernelIterations(type, x, y, maxIterations);
        return inner->calculate(x, y, maxIterations);
    }

    FractalType type;
    FractalMath::CalculationMethod* inner;
    // These are mutable because calculate is const but must still update the counts.
    mutable qint64 points = 0;
    mutable qint64 iterations = 0;
};

struct ViewBuffer
{
    // For a 1920 x 1080 view: width = (1921 / 3) * 3 + 1 = 1921, the smallest 3k + 1 not below the
    // view width. Height = 25 * 43 = 1075 rows of full strips, plus the 5 rows left over rounded
    // to ((5 + 1) / 3) * 3 + 1 = 7, giving 1082. A height that divides by 25 adds nothing.
    explicit ViewBuffer(QSize view)
        : width(((view.width() + 1) / 3) * 3 + 1)
        , height(25 * (view.height() / 25) + (view.height() % 25 ? ((view.height() % 25 + 1) / 3) * 3 + 1 : 0))
        , cells(size_t(width) * height)
    {
    }

    // Runs the three steps on strips of 25 rows, as the view does.
    void sample(const Position& position, QSize view, FractalMath::CalculationMethod* method, int limit,
                double detail)
    {
        for (int top = 0; top < height; top += 25) {
            // The last strip takes whatever rows remain, 7 in the 1082-row example.
            const int rows = std::min(25, height - top);
            BufferRegion region = bufferRegion(cells.data(), width, QRect(0, top, width, rows));
            const PlaneMapping mapping = planeMapping(position, view, 0, top);
            FractalMath::sampleGrid(mapping, region, method, limit);
            FractalMath::interpolateGrid(region);
            FractalMath::refineGrid(mapping, region, method, limit, detail);
        }
    }

    int width;
    int height;
    std::vector<double> cells;
};

void kernel(benchmark::State& state, const BenchScene& scene)
{
    const QSize view = benchViewSize();
    const int limit = maxIterations(defaultCalculationSettings(), scene.position);
    const PlaneMapping mapping = planeMapping(scene.position, view, 0, 0);
    std::unique_ptr<FractalMath::CalculationMethod> method(FractalMath::createCalculationMethod(scene.type));
    qint64 iterations = 0;
    qint64 points = 0;
    // The iterations are counted once, untimed, over the same points and limit that the timed loop
    // evaluates; at 1920 x 1080 a step of 4 gives 480 x 270 = 129,600 points.
    for (int i = 0; i < view.height(); i += kernelGridStep) {
        for (int j = 0; j < view.width(); j += kernelGridStep) {
            // Pixel (j, i) maps through the rotated steps: x grows by stepCos per column and
            // stepSin per row, and y by -stepSin per column and stepCos per row.
            iterations += kernelIterations(scene.type, mapping.originX + j * mapping.stepCos + i * mapping.stepSin,
                                           mapping.originY - j * mapping.stepSin + i * mapping.stepCos, limit);
            ++points;
        }
    }
    for (auto _ : state) {
        // The results are summed and the sum passed to DoNotOptimize, so the calls cannot be
        // removed.
        double sum = 0.0;
        for (int i = 0; i < view.height(); i += kernelGridStep) {
            for (int j = 0; j < view.width(); j += kernelGridStep) {
                sum += method->calculate(mapping.originX + j * mapping.stepCos + i * mapping.stepSin,
                                         mapping.originY - j * mapping.stepSin + i * mapping.stepCos, limit);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["iterations"] = benchmark::Counter(double(iterations), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points"] = benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate);
    // The limit is a plain counter, reported as it is and not as a rate.
    state.counters["limit"] = limit;
}

void sampling(benchmark::State& state, const BenchScene& scene)
{
    const QSize view = benchViewSize();
    const CalculationSettings settings = defaultCalculationSettings();
    const int limit = maxIterations(settings, scene.position);
    std::unique_ptr<FractalMath::CalculationMethod> method(FractalMath::createCalculationMethod(scene.type));
    ViewBuffer buffer(view);
    // One untimed pass through the counting wrapper fills its counts; the timed passes use the
    // bare method, so counting adds no cost to them.
    CountingMethod counting(scene.type, method.get());
    buffer.sample(scene.position, view, &counting, limit, settings.detail);
    for (auto _ : state) {
        buffer.sample(scene.position, view, method.get(), limit, settings.detail);
        benchmark::DoNotOptimize(buffer.cells.data());
    }
    state.counters["iterations"] = benchmark::Counter(double(counting.iterations), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["evaluated"] = benchmark::Counter(double(counting.points), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pixels"] = benchmark::Counter(double(view.width()) * view.height(), benchmark::Counter::kIsIterationInvariantRate);
}

// At static initialisation this registers a Kernel and a Sampling benchmark for each scene, and
// BENCHMARK_MAIN then runs them.
const bool registered = [] {
    for (const BenchScene& scene : benchScenes()) {
        benchmark::RegisterBenchmark(("Kernel/" + scene.name).toUtf8().constData(), kernel, scene)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Sampling/" + scene.name).toUtf8().constData(), sampling, scene)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    return true;
}();

}

BENCHMARK_MAIN();
