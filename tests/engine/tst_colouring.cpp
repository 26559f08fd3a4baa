/*
 * Tests the colouring path from gradient curves to pixels. Gradient fills a colour table of
 * colorTableSize entries and yields gradient stops. ColorMap turns an iteration value into a table
 * entry or the background, using scale, offset, mirroring and reversal. colorizeBuffer and
 * colorizeBufferTo read an IterationBuffer through a 3 × 3 filter into a QImage. The helpers give
 * table entries recognisable values, restate the index mapping in wide integers and list the four
 * filter kernels, so each test can check the exact entry or pixel chosen; the last slot covers how
 * IterationBuffer adopts, borrows and frees its array.
 */
#include "colorizebuffer.h"
#include "colormap.h"
#include "gradient.h"
#include "iterationbuffer.h"
#include "testapplication.h"

#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Builds an opaque ARGB value, so expected pixels always carry alpha 255.
QRgb rgb(int r, int g, int b)
{
    return 0xFF000000u | QRgb(r) << 16 | QRgb(g) << 8 | QRgb(b);
}

// A table whose entry i is recognisable: its own index in the low 24 bits.
std::vector<QRgb> indexTable()
{
    std::vector<QRgb> table(colorTableSize);
    for (int i = 0; i < colorTableSize; ++i)
        table[i] = 0xFF000000u | QRgb(i);
    return table;
}

// Recovers the index stored by indexTable, dropping the alpha byte.
int indexOf(QRgb color)
{
    return int(color & 0xFFFFFF);
}

ColorSettings colorSettings(bool mirrored, bool reversed, double scale, double offset)
{
    ColorSettings s;
    s.mirrored = mirrored;
    s.reversed = reversed;
    s.scale = scale;
    s.offset = offset;
    return s;
}

// The mapping written out plainly: floor-modulo in wide integers.
int referenceIndex(double value, const ColorSettings& s, int n)
{
    // Mirroring doubles the period and the offset with it; indices n to 2n − 1 are later folded
    // back down the table.
    const long long period = s.mirrored ? 2LL * n : n;
    const double scaled = (value * s.scale + (s.mirrored ? 2 * s.offset : s.offset)) * n;
    long long c = 0;
    // Scaled values outside the 32-bit int range map to 0, as does NaN, for which both comparisons
    // are false.
    if (scaled > -2147483649.0 && scaled < 2147483648.0)
        c = ((static_cast<long long>(std::trunc(scaled)) % period) + period) % period;
    // Example: mirrored, n = 1000, scaled 1520 leaves c = 1520, which folds to 2000 − 1 − 1520 =
    // 479.
    if (c >= n)
        c = period - 1 - c;
    if (s.reversed)
        c = n - 1 - c;
    return int(c);
}

// One 3 × 3 kernel per filter level, from none to high. Each sums to 16, which the filters test
// divides out, so a uniform neighbourhood keeps its colour.
const int weights[4][3][3] = {
    {{0, 0, 0}, {0, 16, 0}, {0, 0, 0}},
    {{0, 1, 0}, {1, 12, 1}, {0, 1, 0}},
    {{1, 1, 1}, {1, 8, 1}, {1, 1, 1}},
    {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}},
};

}

class TestColouring : public QObject
{
    Q_OBJECT
private slots:
    void defaultTable()
    {
        // Pins the first and last entries of the default gradient and checks that every entry is
        // fully opaque.
        std::vector<QRgb> table(colorTableSize);
        defaultGradient().fillColorTable(table.data(), colorTableSize);
        QCOMPARE(table[0], rgb(112, 133, 0));
        QCOMPARE(table[colorTableSize - 1], rgb(87, 87, 191));
        for (QRgb entry : table)
            QCOMPARE(qAlpha(entry), 255);
    }

    void emptyGradientIsBlack()
    {
        // Clearing one channel's curve is enough for isEmpty. The table is prefilled with another
        // value so the test sees every entry overwritten with opaque black.
        Gradient gradient = defaultGradient();
        gradient.green.clear();
        QVERIFY(gradient.isEmpty());
        std::vector<QRgb> table(colorTableSize, 0x12345678u);
        gradient.fillColorTable(table.data(), colorTableSize);
        for (QRgb entry : table)
            QCOMPARE(entry, QRgb(0xFF000000u));
        QVERIFY(gradient.gradientStops().isEmpty());
    }

    void straightCurveTable()
    {
        // Red and blue are spaced within the step the smoothing rows leave straight, and green is
        // flat. Positions past a curve's last point keep that point's level: red ends at 0.04·255
        // ≈ 10, and blue's 0.5·255 = 127.5 comes out as 128.
        Gradient gradient;
        gradient.red << QPointF(0, 0) << QPointF(0.02, 0.02) << QPointF(0.04, 0.04);
        gradient.green << QPointF(0, 1) << QPointF(0.04, 1);
        gradient.blue << QPointF(0, 0.5) << QPointF(0.01, 0.5);
        std::vector<QRgb> table(5);
        gradient.fillColorTable(table.data(), 5); // positions 0, 0.25, ... beyond the curves' last points
        QCOMPARE(table[0], rgb(0, 255, 128));
        QCOMPARE(table[4], rgb(10, 255, 128));
    }

    void smoothing_data()
    {
        // Each row stretches a two-point curve horizontally by the step and gives the point count
        // after smoothing. Up to 0.03 the curve is untouched, 0.031 adds one interior point, 0.1
        // adds four, and 0.5 stops at eleven points.
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("points");
        QTest::newRow("0.03 stays straight") << 0.03 << 2;
        QTest::newRow("0.031 gets two points") << 0.031 << 3;
        QTest::newRow("0.1 gets five points") << 0.1 << 6;
        QTest::newRow("0.5 is capped at ten") << 0.5 << 11;
        QTest::newRow("0.01 stays straight") << 0.01 << 2;
    }

    void smoothing()
    {
        QFETCH(double, step);
        QFETCH(int, points);
        QPolygonF curve;
        curve << QPointF(0.2, 0.1) << QPointF(0.2 + step, 0.9);
        const QPolygonF smooth = Gradient::smoothCurve(curve);
        QCOMPARE(smooth.size(), points);
        QCOMPARE(smooth.first(), curve.first());
        QCOMPARE(smooth.last(), curve.last());
        // The smoothed curve must keep its x order and stay between the two end levels 0.1 and
        // 0.9, so smoothing never overshoots.
        for (int i = 1; i < smooth.size(); ++i) {
            QVERIFY(smooth[i].x() >= smooth[i - 1].x());
            QVERIFY(smooth[i].y() >= 0.1 && smooth[i].y() <= 0.9);
        }
    }

    void smoothingKeepsShortCurves()
    {
        // Empty and one-point curves come back unchanged.
        QCOMPARE(Gradient::smoothCurve(QPolygonF()).size(), 0);
        QPolygonF single;
        single << QPointF(0.5, 0.5);
        QCOMPARE(Gradient::smoothCurve(single), single);
    }

    // Curves that break the editors' rules still give a full table without reading past their ends.
    void malformedCurves_data()
    {
        // Only the red curve is replaced; the rows give the red channel of the first and last
        // table entries. A lone point at level 0.2 fills everything with 51, a curve stopping at
        // 0.5 holds its last level to the end, and an unsorted curve ends on its last listed
        // level. Non-finite positions or levels give 0. Levels 1.2 and −0.1 scale to 306 and −25.5
        // and come out as 50 and 231, the low byte of 306 and of −25.
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<QPolygonF>("curve");
        QTest::addColumn<int>("firstRed");
        QTest::addColumn<int>("lastRed");
        QTest::newRow("single point") << QPolygonF(QVector<QPointF>{QPointF(0.3, 0.2)}) << 51 << 51;
        QTest::newRow("ends below 1") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(0.5, 1)}) << 0 << 255;
        QTest::newRow("unsorted") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(0.9, 1), QPointF(0.2, 0.2)}) << 0 << 51;
        QTest::newRow("NaN position") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(nan, 1), QPointF(1, 0.2)}) << 0 << 0;
        QTest::newRow("NaN level") << QPolygonF(QVector<QPointF>{QPointF(0, nan), QPointF(1, nan)}) << 0 << 0;
        QTest::newRow("huge levels") << QPolygonF(QVector<QPointF>{QPointF(0, 1e300), QPointF(1, -inf)}) << 0 << 0;
        QTest::newRow("levels beyond 1 wrap") << QPolygonF(QVector<QPointF>{QPointF(0, 1.2), QPointF(1, -0.1)}) << 50 << 231;
    }

    void malformedCurves()
    {
        QFETCH(QPolygonF, curve);
        QFETCH(int, firstRed);
        QFETCH(int, lastRed);
        Gradient gradient = defaultGradient();
        gradient.red = curve;
        std::vector<QRgb> table(colorTableSize);
        gradient.fillColorTable(table.data(), colorTableSize);
        QCOMPARE(qRed(table.front()), firstRed);
        QCOMPARE(qRed(table.back()), lastRed);
        // gradientStops runs on the malformed curve only to show that it returns; its result is
        // not checked.
        gradient.gradientStops();
    }

    void gradientStops()
    {
        // Stops come from the positions of all three curves. At 0.01 red is half-way up its 0 to
        // 0.02 ramp (128) while blue is still 0. At 0.02 red has reached 1 and blue is half-way
        // between its points at 0.01 and 0.03.
        Gradient gradient;
        gradient.red << QPointF(0, 0) << QPointF(0.02, 1) << QPointF(1, 1);
        gradient.green << QPointF(0, 1) << QPointF(1, 1);
        gradient.blue << QPointF(0, 0) << QPointF(0.01, 0) << QPointF(0.03, 1) << QPointF(1, 1);
        const QGradientStops stops = gradient.gradientStops();
        QCOMPARE(stops.first().first, 0.0);
        QCOMPARE(stops.first().second, QColor(0, 255, 0));
        QCOMPARE(stops.at(1).first, 0.01);
        QCOMPARE(stops.at(1).second, QColor(128, 255, 0));
        QCOMPARE(stops.at(2).first, 0.02);
        QCOMPARE(stops.at(2).second, QColor(255, 255, 128));
        QCOMPARE(stops.last().first, 1.0);
        QCOMPARE(stops.last().second, QColor(255, 255, 255));
        // Positions must rise strictly, so the 0 and 1 shared by every curve appear once each.
        for (int i = 1; i < stops.size(); ++i)
            QVERIFY(stops[i].first > stops[i - 1].first);
    }

    void colorAt_data()
    {
        // Expected indices worked from the mapping. Value 1 at scale 0.076 lands on int(0.076n).
        // Mirrored value 20 gives 1.52n, past n, so it folds to 2n − 1 − 1.52n. A negative scale
        // floors −0.076n to n − int(0.076n). Mirrored scale −0.5 gives −n/2, which becomes 1.5n
        // and folds to n/2 − 1.
        const int n = colorTableSize;
        const double nan = std::nan("");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index"); // -1: background
        QTest::newRow("value 1") << false << false << 0.076 << 0.0 << 1.0 << int(0.076 * n);
        QTest::newRow("wraps") << false << false << 0.076 << 0.5 << 10.0 << int((10 * 0.076 + 0.5) * n) % n;
        QTest::newRow("mirrored forward") << true << false << 0.076 << 0.0 << 10.0 << int(0.76 * n);
        QTest::newRow("mirrored backward") << true << false << 0.076 << 0.0 << 20.0 << 2 * n - 1 - int(1.52 * n);
        QTest::newRow("mirrored offset is doubled") << true << false << 0.076 << 0.25 << 1.0
                                                    << int((0.076 + 0.5) * n);
        QTest::newRow("reversed") << false << true << 0.076 << 0.0 << 1.0 << n - 1 - int(0.076 * n);
        // Value 0 gives the background whatever the flags. NaN, infinity and 1e6·n, beyond int,
        // land on index 0, which reversal turns into n − 1.
        QTest::newRow("zero is background") << false << false << 0.076 << 0.0 << 0.0 << -1;
        QTest::newRow("zero is background, all flags") << true << true << 0.076 << 0.7 << 0.0 << -1;
        QTest::newRow("NaN") << false << false << 0.076 << 0.0 << nan << 0;
        QTest::newRow("NaN reversed") << false << true << 0.076 << 0.0 << nan << n - 1;
        QTest::newRow("NaN mirrored") << true << false << 0.076 << 0.0 << nan << 0;
        QTest::newRow("infinite") << false << false << 0.076 << 0.0 << std::numeric_limits<double>::infinity() << 0;
        QTest::newRow("beyond int") << false << false << 1.0 << 0.0 << 1e6 << 0;
        QTest::newRow("negative scale floors") << false << false << -0.076 << 0.0 << 1.0 << n - int(0.076 * n);
        QTest::newRow("negative offset floors") << false << false << 0.076 << -1.5 << 1.0
                                                << int((0.076 - 1.5) * n) + 2 * n;
        QTest::newRow("negative mirrored") << true << false << -0.5 << 0.0 << 1.0 << n / 2 - 1;
    }

    void colorAt()
    {
        QFETCH(bool, mirrored);
        QFETCH(bool, reversed);
        QFETCH(double, scale);
        QFETCH(double, offset);
        QFETCH(double, value);
        QFETCH(int, index);
        const std::vector<QRgb> table = indexTable();
        const QRgb background = 0xFFABCDEFu;
        const ColorMap map(table.data(), colorTableSize, background,
                           colorSettings(mirrored, reversed, scale, offset));
        const QRgb color = map.colorAt(value);
        if (index < 0)
            QCOMPARE(color, background);
        else
            QCOMPARE(indexOf(color), index);
    }

    void colorAtMatchesThePlainMapping_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("power of two") << colorTableSize;
        QTest::newRow("other size") << 1000;
    }

    void colorAtMatchesThePlainMapping()
    {
        QFETCH(int, size);
        // Entry i holds i, as in indexTable, but for any size, so a size that is not a power of
        // two is checked too.
        std::vector<QRgb> table(size);
        for (int i = 0; i < size; ++i)
            table[i] = 0xFF000000u | QRgb(i);
        // A fixed seed keeps the 4000 rounds repeatable. Bits 0 and 1 of the round select mirrored
        // and reversed, so all four combinations occur. Scale lies in [−0.15, 0.35), offset in
        // [−0.9, 2.1) and value in [−10, 90).
        QRandomGenerator random(99);
        for (int round = 0; round < 4000; ++round) {
            const ColorSettings settings = colorSettings(round & 1, round & 2, (random.generateDouble() - 0.3) * 0.5,
                                                        (random.generateDouble() - 0.3) * 3);
            const double value = (random.generateDouble() - 0.1) * 100;
            const ColorMap map(table.data(), size, 0xFF000000u, settings);
            QCOMPARE(indexOf(map.colorAt(value)), referenceIndex(value, settings, size));
        }
    }

    void filters_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        const char* names[] = {"none", "low", "medium", "high"};
        // Every level runs on a 9 × 7 area and on a 640 × 480 one.
        for (int level = 0; level < 4; ++level) {
            QTest::addRow("%s", names[level]) << level << 9 << 7;
            QTest::addRow("%s, large enough for bands", names[level]) << level << 640 << 480;
        }
    }

    // Each filter against the per-channel formula on random colours.
    void filters()
    {
        QFETCH(int, level);
        QFETCH(int, w);
        QFETCH(int, h);
        std::vector<QRgb> table(colorTableSize);
        // Random opaque table entries, seeded by level so each row is repeatable.
        QRandomGenerator random(1234 + level);
        for (QRgb& entry : table)
            entry = 0xFF000000u | (random.generate() & 0xFFFFFF);
        // A background without alpha: every pixel still comes out opaque.
        const ColorMap map(table.data(), colorTableSize, 0x00102030u, colorSettings(false, false, 1.0, 0.0));
        // The buffer has a one-sample border on each side and stride w + 2, so output pixel (c, r)
        // is filtered from samples c..c+2, r..r+2. About one sample in eight is 0 and draws the
        // background. adopt hands the array to the buffer, which frees it.
        double* data = new double[(w + 2) * (h + 2)];
        for (int i = 0; i < (w + 2) * (h + 2); ++i)
            data[i] = random.bounded(8) == 0 ? 0.0 : random.generateDouble();
        IterationBuffer buffer;
        buffer.adopt(data, w + 2, QSize(w + 2, h + 2));

        QImage image(w + 4, h + 4, QImage::Format_RGB32);
        image.fill(0xFF777777u);
        // Drawing at (2, 3) inside a larger grey image lets the test check that the area next to
        // the target stays untouched.
        const QPoint target(2, 3);
        colorizeBufferTo(image, target, buffer, QRect(0, 0, w, h), map, level);
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                // Expected pixel: kernel-weighted channel sums divided by 16 with integer
                // truncation, made opaque by rgb even where the background had alpha 0.
                int sum[3] = {0, 0, 0};
                for (int k = 0; k < 3; ++k) {
                    for (int m = 0; m < 3; ++m) {
                        const QRgb color = map.colorAt(data[(c + m) + (r + k) * (w + 2)]);
                        sum[0] += weights[level][k][m] * qRed(color);
                        sum[1] += weights[level][k][m] * qGreen(color);
                        sum[2] += weights[level][k][m] * qBlue(color);
                    }
                }
                if (image.pixel(target.x() + c, target.y() + r) != rgb(sum[0] / 16, sum[1] / 16, sum[2] / 16))
                    QFAIL(qPrintable(QString("pixel (%1, %2) differs").arg(c).arg(r)));
            }
        }
        // Pixels just left of, above and right of the drawn area must keep the grey fill.
        QCOMPARE(image.pixel(1, 3), QRgb(0xFF777777u));
        QCOMPARE(image.pixel(2, 2), QRgb(0xFF777777u));
        QCOMPARE(image.pixel(2 + w, 3), QRgb(0xFF777777u));
    }

    void filterExamples()
    {
        const QRgb table[2] = {rgb(255, 255, 255), rgb(0, 0, 0)};
        // With two entries and scale 0.25, value 1 maps to 0.25·2 = 0.5, truncated to index 0
        // (white); the surrounding zeros draw the black background.
        const ColorMap map(table, 2, rgb(0, 0, 0), colorSettings(false, false, 0.25, 0.0));
        double* data = new double[9]{0, 0, 0, 0, 1, 0, 0, 0, 0};
        IterationBuffer buffer;
        buffer.adopt(data, 3, QSize(3, 3));
        QImage image(1, 1, QImage::Format_RGB32);
        // Only output pixel (0, 0) is drawn, and its neighbourhood is the whole 3 × 3 buffer; with
        // no filter it is the white centre.
        colorizeBuffer(image, buffer, QRect(0, 0, 1, 1), map, 0);
        QCOMPARE(image.pixel(0, 0), rgb(255, 255, 255));
        // Level 2 weighs the centre 8 and the eight neighbours 1 each: 8·255/16 = 127.
        colorizeBuffer(image, buffer, QRect(0, 0, 1, 1), map, 2);
        QCOMPARE(image.pixel(0, 0), rgb(127, 127, 127));
        image.fill(0xFF010203u);
        // A level outside 0 to 3 and, below it, an empty rectangle leave the image as filled.
        colorizeBuffer(image, buffer, QRect(0, 0, 1, 1), map, 4);
        QCOMPARE(image.pixel(0, 0), QRgb(0xFF010203u));
        colorizeBuffer(image, buffer, QRect(0, 0, 0, 1), map, 0);
        QCOMPARE(image.pixel(0, 0), QRgb(0xFF010203u));
    }

    // Rectangles reaching outside the image or the buffer are cut, never read or written beyond.
    void rectanglesAreCut()
    {
        const QRgb table[1] = {rgb(9, 9, 9)};
        const ColorMap map(table, 1, rgb(0, 0, 0), colorSettings(false, false, 1.0, 0.0));
        double* data = new double[5 * 5];
        std::fill(data, data + 25, 1.0);
        IterationBuffer buffer;
        buffer.adopt(data, 5, QSize(5, 5));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(0xFF000000u);
        // With target x −1 and source x −2, image column x shows source column x + 1 and image row
        // y shows source row y − 2. Image column 0 would need source column −1, so it is skipped.
        colorizeBufferTo(image, QPoint(-1, 2), buffer, QRect(-2, 0, 10, 10), map, 3);
        QCOMPARE(image.pixel(0, 2), QRgb(0xFF000000u)); // source column -1: outside the buffer
        // All samples are 1.0 and the table has one entry, so the high filter still reproduces (9,
        // 9, 9).
        QCOMPARE(image.pixel(1, 2), rgb(9, 9, 9));
        QCOMPARE(image.pixel(3, 3), rgb(9, 9, 9));
        // Row 1 lies above target row 2 and keeps its fill.
        QCOMPARE(image.pixel(1, 1), QRgb(0xFF000000u));
        // An empty buffer must be handled without reading it; nothing is checked beyond
        // completion.
        colorizeBufferTo(image, QPoint(0, 0), IterationBuffer(), QRect(0, 0, 2, 2), map, 0);
    }

    void iterationBuffer()
    {
        IterationBuffer buffer;
        QVERIFY(!buffer.data());
        QCOMPARE(buffer.stride(), 0);
        QCOMPARE(buffer.size(), QSize(-1, -1));
        double borrowed[12] = {};
        buffer.setDirtyRect(QRect(0, 0, 1, 1));
        // Borrowing drops the dirty rectangle set just before it.
        buffer.borrow(borrowed, 4, QSize(4, 3));
        QCOMPARE(buffer.data(), borrowed);
        QVERIFY(!buffer.isOwned());
        QVERIFY(buffer.dirtyRects().isEmpty());
        buffer.setDirtyRects({QRect(0, 0, 4, 1), QRect(0, 2, 4, 1)});
        QCOMPARE(buffer.dirtyRects().size(), 2);
        buffer.adopt(new double[6], 3, QSize(3, 2)); // the borrowed array must not be freed
        QVERIFY(buffer.isOwned());
        QCOMPARE(buffer.stride(), 3);
        QVERIFY(buffer.dirtyRects().isEmpty());
        buffer.adopt(new double[2], 2, QSize(2, 1)); // frees the previous owned array
        // clear returns the buffer to its default state: no array and the invalid size (−1, −1).
        buffer.clear();
        QVERIFY(!buffer.data());
        QCOMPARE(buffer.size(), QSize(-1, -1));
        buffer.adopt(new double[2], 2, QSize(2, 1)); // freed by the destructor
    }
};

SPIRELLE_TEST_MAIN(TestColouring)
#include "tst_colouring.moc"
