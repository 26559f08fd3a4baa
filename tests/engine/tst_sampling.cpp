/*
 * Checks the grid sampler's three passes and the helpers around them: sampleGrid() fills a region
 * from a calculation method, interpolateGrid() fills the cells between sampled ones, and
 * refineGrid() is expected to evaluate cells lying between samples that differ beyond a detail
 * level. TableMethod answers from a per-cell table and counts its evaluations, so a test can
 * assert which cells were computed and which were only interpolated. Grid owns the buffer that a
 * BufferRegion points into, and runSteps() runs the three passes in that order. Further tests pin
 * samplesDiffer(), maxIterations() and the pixel-to-plane mapping to fixed numbers.
 */
#include "bufferregion.h"
#include "calculationsettings.h"
#include "fractalmath/calculationmethod.h"
#include "fractalmath/sampling.h"
#include "planemapping.h"
#include "position.h"
#include "testapplication.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using namespace FractalMath;

namespace {

// Answers from a table of values per cell (the identity mapping: x = column, y = row)
// and counts how often each cell is evaluated.
class TableMethod : public CalculationMethod
{
public:
    // Both tables are width by height in row-major order. Every cell starts at fill with zero
    // calls, so only cells changed with set() differ from the fill.
    TableMethod(int width, int height, double fill)
        : width(width), values(width * height, fill), calls(width * height, 0)
    {
    }

    // The iteration limit is ignored. The method counts its calls even though it is const, which
    // is why calls is mutable.
    double calculate(double x, double y, int) const override
    {
        // lround maps the plane point back to its cell, so under identity() the point x 2.0, y 1.0
        // is cell (2, 1). A coordinate such as 1.9999999 still lands on cell 2, where truncation
        // would give cell 1.
        const int index = int(std::lround(x)) + int(std::lround(y)) * width;
        ++calls[index];
        return values[index];
    }

    // set() and callsAt() use the same row-major index as calculate(), column + row * width.
    void set(int column, int row, double value) { values[column + row * width] = value; }
    int callsAt(int column, int row) const { return calls[column + row * width]; }
    // Gives the number of evaluations over the whole table, for tests that care how many
    // evaluations happened rather than where.
    int totalCalls() const
    {
        int sum = 0;
        for (int c : calls)
            sum += c;
        return sum;
    }

    int width;
    std::vector<double> values;
    mutable std::vector<int> calls;
};

// Only stepCos is set to 1. Under the rotation formula that planeMapping() checks below, this
// gives x = originX + column and y = originY + row, and the tables here expect both origins to be
// zero.
PlaneMapping identity()
{
    PlaneMapping m;
    m.stepCos = 1.0;
    return m;
}

// Owns the cells that a BufferRegion describes. Every cell starts at -1, so a test can spot any
// cell that no pass wrote.
struct Grid
{
    Grid(int width, int height) : cells(width * height, -1.0)
    {
        // region.data points into cells, so cells must not be resized while the region is in use.
        // Stride equals width because the buffer has no padding between rows.
        region.data = cells.data();
        region.stride = width;
        region.width = width;
        region.height = height;
    }
    double at(int column, int row) const { return cells[column + row * region.stride]; }

    std::vector<double> cells;
    BufferRegion region;
};

// Runs sample, interpolate and refine in that order with an iteration limit of 100. Detail
// defaults to 0.9, the level at which the differIsSymmetric rows treat 1.0 and 1.8 as alike but
// 1.0 and 2.0 as different.
void runSteps(Grid& grid, TableMethod& method, double detail = 0.9)
{
    const PlaneMapping m = identity();
    sampleGrid(m, grid.region, &method, 100);
    interpolateGrid(grid.region);
    refineGrid(m, grid.region, &method, 100, detail);
}

}

class TestSampling : public QObject
{
    Q_OBJECT
private slots:
    // A one-cell region is its own corner, so there is one evaluation and nothing to interpolate
    // or refine.
    void singleCell()
    {
        Grid grid(1, 1);
        TableMethod method(1, 1, 3.0);
        runSteps(grid, method);
        QCOMPARE(grid.at(0, 0), 3.0);
        QCOMPARE(method.totalCalls(), 1);
    }

    // With all four corners at 5 the refine pass finds no difference. The four corner evaluations
    // are therefore the only calls, and interpolation alone fills the other twelve cells with 5.
    void equalCornersAreInterpolatedOnly()
    {
        Grid grid(4, 4);
        TableMethod method(4, 4, 5.0);
        runSteps(grid, method);
        QCOMPARE(method.totalCalls(), 4);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j)
                QCOMPARE(grid.at(j, i), 5.0);
        }
    }

    // Columns 0 and 3 of a 4-by-1 row are the sampled ends, and left and right are their values.
    // evaluated says whether the two inner cells get computed. Zero behaves as inside the set: 0
    // next to 0.1 is evaluated despite the small gap, while two zeros or two NaN are not.
    void singleRow_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<bool>("evaluated");
        QTest::newRow("within detail") << 1.0 << 1.8 << false;
        QTest::newRow("beyond detail") << 1.0 << 2.0 << true;
        QTest::newRow("one inside the set") << 0.0 << 0.1 << true;
        QTest::newRow("both inside the set") << 0.0 << 0.0 << false;
        QTest::newRow("NaN and a number") << std::nan("") << 1.0 << true;
        QTest::newRow("a number and NaN") << 1.0 << std::nan("") << true;
        QTest::newRow("two NaN") << std::nan("") << std::nan("") << false;
    }

    void singleRow()
    {
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(bool, evaluated);
        Grid grid(4, 1);
        TableMethod method(4, 1, 7.0);
        method.set(0, 0, left);
        method.set(3, 0, right);
        runSteps(grid, method);
        // Inner cells of the table hold 7, which no interpolation of these end values produces, so
        // reading 7 proves the cell was evaluated.
        QCOMPARE(method.callsAt(1, 0), evaluated ? 1 : 0);
        QCOMPARE(method.callsAt(2, 0), evaluated ? 1 : 0);
        if (evaluated) {
            QCOMPARE(grid.at(1, 0), 7.0);
        } else if (!std::isnan(left)) {
            // When a cell is not evaluated it holds the linear mix of the ends. With left 1.0 and
            // right 1.8, cell 1 is 2/3·1.0 + 1/3·1.8 ≈ 1.267 and cell 2 ≈ 1.533. Rows with a NaN
            // left skip this check.
            QCOMPARE(grid.at(1, 0), 2.0 / 3.0 * left + 1.0 / 3.0 * right);
            QCOMPARE(grid.at(2, 0), 1.0 / 3.0 * left + 2.0 / 3.0 * right);
        }
    }

    // Fixes what samplesDiffer() returns for value pairs at a detail level. A zero against a
    // non-zero differs even when detail is NaN, whereas two non-zeros do not differ under a NaN
    // detail. Equal values, two NaN and two infinities do not differ in these rows.
    void differIsSymmetric_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("detail");
        QTest::addColumn<bool>("differ");
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("0.8 apart") << 1.0 << 1.8 << 0.9 << false;
        QTest::newRow("1.0 apart") << 1.0 << 2.0 << 0.9 << true;
        QTest::newRow("zero and a number") << 0.0 << 5.0 << 0.9 << true;
        QTest::newRow("zeros, detail 0") << 0.0 << 0.0 << 0.0 << false;
        QTest::newRow("equal, detail 0") << 2.0 << 2.0 << 0.0 << false;
        QTest::newRow("NaN and zero") << nan << 0.0 << 0.9 << true;
        QTest::newRow("two NaN") << nan << nan << 0.9 << false;
        QTest::newRow("NaN detail, numbers") << 1.0 << 50.0 << nan << false;
        QTest::newRow("NaN detail, zero and number") << 0.0 << 1.0 << nan << true;
        QTest::newRow("infinities") << inf << inf << 0.9 << false;
    }

    // Each row is checked in both argument orders, so the answer may not depend on which sample
    // comes first.
    void differIsSymmetric()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, detail);
        QFETCH(bool, differ);
        QCOMPARE(samplesDiffer(a, b, detail), differ);
        QCOMPARE(samplesDiffer(b, a, detail), differ);
    }

    // Corners 0 (top left), 5, 5, 5: the top and left edges and the inner cells are
    // evaluated, the right and bottom edges keep their interpolated values.
    void oneCornerInsideTheSet()
    {
        Grid grid(4, 4);
        TableMethod method(4, 4, 9.0);
        method.set(0, 0, 0.0);
        method.set(3, 0, 5.0);
        method.set(0, 3, 5.0);
        method.set(3, 3, 5.0);
        runSteps(grid, method);
        // The strings are indexed [row][column]. Corners 'c' are sampled once but their values are
        // not checked. Cells 'e' must read the table's 9, and cells 'i' keep 5, the interpolation
        // between two corners of 5.
        const char* expected[] = {"ceec", "eeei", "eeei", "ciic"}; // corner, evaluated, interpolated
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const char kind = expected[i][j];
                QCOMPARE(method.callsAt(j, i), kind == 'i' ? 0 : 1);
                if (kind == 'i')
                    QCOMPARE(grid.at(j, i), 5.0);
                if (kind == 'e')
                    QCOMPARE(grid.at(j, i), 9.0);
            }
        }
    }

    // Detail 0 is the strictest level used in these tests. The checks are that no cell is
    // evaluated twice and that no cell keeps the -1 that Grid starts with.
    void largerRegionEvaluatesEachCellAtMostOnce()
    {
        Grid grid(10, 7);
        TableMethod method(10, 7, 1.0);
        // Every third row and column (rows 0, 3, 6; columns 0, 3, 6, 9) gets 0 or 1. Row 0, column
        // 0 gives (0 + 0) % 4 == 0, so 0.0. Row 0, column 3 gives 9 % 4 = 1, so 1.0 + 3 % 3 = 1.0.
        // All other cells keep the fill of 1.0.
        for (int i = 0; i < 7; i += 3) {
            for (int j = 0; j < 10; j += 3)
                method.set(j, i, (i * 7 + j * 3) % 4 == 0 ? 0.0 : 1.0 + (i + j) % 3);
        }
        runSteps(grid, method, 0.0);
        for (int i = 0; i < 7; ++i) {
            for (int j = 0; j < 10; ++j)
                QVERIFY(method.callsAt(j, i) <= 1);
        }
        for (double v : grid.cells)
            QVERIFY(v != -1.0);
    }

    // Only sampling and interpolation run, so the inner cells hold interpolated values, not the
    // table's 0. Cell (1, 1) sits a third of the way in both directions: the top edge gives 3 + (6
    // − 3)/3 = 4, the bottom 9 + 1 = 10, and then 4 + (10 − 4)/3 = 6. Cell (2, 2) gives 9 the same
    // way.
    void interpolationIsBilinear()
    {
        Grid grid(4, 4);
        TableMethod method(4, 4, 0.0);
        method.set(0, 0, 3.0);
        method.set(3, 0, 6.0);
        method.set(0, 3, 9.0);
        method.set(3, 3, 12.0);
        sampleGrid(identity(), grid.region, &method, 10);
        interpolateGrid(grid.region);
        QCOMPARE(grid.at(1, 1), 6.0);
        QCOMPARE(grid.at(2, 2), 9.0);
    }

    // Pins maxIterations() to fixed counts. Zooms below the default, and a NaN zoom, give the same
    // 316 as the default. Large depth or zoom clamps to INT_MAX. A NaN or negative infinite depth
    // gives 0, and depth 0 gives 1.
    void maxIterations_data()
    {
        QTest::addColumn<double>("depth");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("expected");
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("default") << 2.5 << -0.45 << 316;
        QTest::newRow("below one") << 2.5 << -1.0 << 316;
        QTest::newRow("zoom 0.55") << 2.5 << 0.55 << 632;
        QTest::newRow("zoom 2") << 2.5 << 2.0 << 1090;
        QTest::newRow("depth 0") << 0.0 << 0.0 << 1;
        QTest::newRow("huge depth") << 400.0 << 0.0 << INT_MAX;
        QTest::newRow("huge zoom") << 3.0 << 1e300 << INT_MAX;
        QTest::newRow("NaN zoom") << 2.5 << nan << 316;
        QTest::newRow("NaN depth") << nan << 0.0 << 0;
        QTest::newRow("infinite zoom") << 2.5 << inf << INT_MAX;
        QTest::newRow("negative infinite depth") << -inf << 0.0 << 0;
    }

    // Only depth is set on otherwise default settings, and the other position arguments are 0, so
    // zoom is the only part of the position that varies.
    void maxIterations()
    {
        QFETCH(double, depth);
        QFETCH(double, zoom);
        QFETCH(int, expected);
        CalculationSettings settings;
        settings.depth = depth;
        QCOMPARE(::maxIterations(settings, makePosition(0, 0, zoom, 0)), expected);
    }

    // A 101-by-101 view at zoom 0 makes one cell s = 1/101 of the plane. Each row gives the
    // expected offset (dx, dy) of a cell from the centre, and cell (51, 51) is the centre, so the
    // first cell lies 51 steps up and to the left. In the region starting at left 50, top 26,
    // local cell (1, 25) is view cell (51, 51) again. At 90 degrees, a step right moves y by −s
    // and a step down moves x by +s.
    void planeMapping_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        const double s = 1.0 / 101;
        QTest::newRow("first cell") << 0.0 << 0 << 0 << 0 << 0 << -51 * s << -51 * s;
        QTest::newRow("centre cell") << 0.0 << 0 << 0 << 51 << 51 << 0.0 << 0.0;
        QTest::newRow("centre cell of an inner region") << 0.0 << 50 << 26 << 1 << 25 << 0.0 << 0.0;
        QTest::newRow("right of centre") << 0.0 << 0 << 0 << 52 << 51 << s << 0.0;
        QTest::newRow("below centre") << 0.0 << 0 << 0 << 51 << 52 << 0.0 << s;
        QTest::newRow("right of centre at 90") << 90.0 << 0 << 0 << 52 << 51 << 0.0 << -s;
        QTest::newRow("below centre at 90") << 90.0 << 0 << 0 << 51 << 52 << s << 0.0;
    }

    // Applies the mapping as x = originX + column·stepCos + row·stepSin and y = originY −
    // column·stepSin + row·stepCos. The result must land within 1e-15 of the centre (0.25, −0.5)
    // plus the expected offset, which leaves room for rounding in the rotated steps.
    void planeMapping()
    {
        QFETCH(double, angle);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(double, dx);
        QFETCH(double, dy);
        const double cx = 0.25;
        const double cy = -0.5;
        const PlaneMapping m = ::planeMapping(makePosition(cx, cy, 0.0, angle), QSize(101, 101), left, top);
        const double x = m.originX + column * m.stepCos + row * m.stepSin;
        const double y = m.originY - column * m.stepSin + row * m.stepCos;
        QVERIFY2(std::fabs(x - (cx + dx)) < 1e-15, qPrintable(QString::number(x - cx - dx)));
        QVERIFY2(std::fabs(y - (cy + dy)) < 1e-15, qPrintable(QString::number(y - cy - dy)));
    }

    // Uses the same formula for cell (51, 51) of a view centred on the origin, and the sums must
    // compare equal to 0.0.
    void centreCellMapsExactlyToTheCentre()
    {
        const PlaneMapping m = ::planeMapping(makePosition(0, 0, 0.0, 0.0), QSize(101, 101), 0, 0);
        QCOMPARE(m.originX + 51 * m.stepCos + 51 * m.stepSin, 0.0);
        QCOMPARE(m.originY - 51 * m.stepSin + 51 * m.stepCos, 0.0);
    }

    // A 40-by-25 view at zoom 1 gets a step of 0.1 / 25. The step follows the height of 25, not
    // the width of 40, and the region's 3-column offset does not change it. At angle 0, stepSin is
    // 0.
    void mappingUsesTheWholeHeight()
    {
        const PlaneMapping m = ::planeMapping(makePosition(0, 0, 1.0, 0), QSize(40, 25), 3, 0);
        QCOMPARE(m.stepCos, 0.1 / 25);
        QCOMPARE(m.stepSin, 0.0);
    }
};

SPIRELLE_TEST_MAIN(TestSampling)
#include "tst_sampling.moc"
