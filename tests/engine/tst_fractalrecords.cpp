/*
 * Tests the stream form, equality, defaults and settings storage of the fractal record types.
 * streamed and readBack write and read at the fixed Qt_4_5 stream version, and hex turns spaced
 * hex text into the exact bytes expected. Tests pin byte layouts and check that write, read and
 * rewrite stay stable. Others cover fields a reader leaves untouched, signed bytes, fuzzy
 * equality, default positions, gradients with bad point counts and short input. The last test
 * stores the records in an INI QSettings file through their registered meta types.
 */
#include "animationphases.h"
#include "animationsettings.h"
#include "bookmark.h"
#include "calculationsettings.h"
#include "colorsettings.h"
#include "fractalmetatypes.h"
#include "fractaltype.h"
#include "gradient.h"
#include "position.h"
#include "preset.h"
#include "rendersettings.h"
#include "testapplication.h"

#include <QBuffer>
#include <QDataStream>
#include <QSettings>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The stream version is fixed so the written bytes do not depend on the Qt version's default,
// which keeps the expected hex rows valid.
template<typename T>
QByteArray streamed(const T& record)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_5);
    stream << record;
    return bytes;
}

// The record to read into is passed by value, so fields the reader skips keep their earlier
// values; readerKeepsFieldsItDoesNotRead relies on this. The status is reported only when a
// pointer is given.
template<typename T>
T readBack(const QByteArray& bytes, T record = T(), QDataStream::Status* status = nullptr)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_5);
    stream >> record;
    if (status)
        *status = stream.status();
    return record;
}

// Sets every field, including ones a given kind or exponent mode does not stream, so tests can
// show which fields the writer drops.
FractalType fractalType(int kind, int mode, int integerExponent, double realExponent, int formula,
                        QPointF constant = QPointF())
{
    FractalType type;
    type.kind = kind;
    type.juliaConstant = constant;
    type.exponentMode = mode;
    type.integerExponent = integerExponent;
    type.realExponent = realExponent;
    type.formula = formula;
    return type;
}

Position position(double x, double y, double zoom, double angle)
{
    Position p;
    p.center = QPointF(x, y);
    p.zoom = zoom;
    p.angle = angle;
    return p;
}

// Red gets two points, blue one, and the curve between them in stream order stays empty, so the
// stream rows also show how an empty curve is written.
Gradient smallGradient()
{
    Gradient gradient;
    gradient.red << QPointF(0, 0) << QPointF(1, 1);
    gradient.blue << QPointF(0.5, 0.25);
    return gradient;
}

// Spaces are stripped before fromHex, so expected bytes can be grouped by field for reading.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Every record form that holds the value v ends up the same after a round trip.
template<typename T>
bool roundTripsUnchanged(const T& record)
{
    // Requires an Ok status, equality, and the same bytes when the copy is written again. The last
    // check catches stream fields that == compares fuzzily or ignores.
    QDataStream::Status status;
    const T back = readBack<T>(streamed(record), T(), &status);
    return status == QDataStream::Ok && back == record && streamed(back) == streamed(record);
}

}

class TestFractalRecords : public QObject
{
    Q_OBJECT
private slots:
    // A Mandelbrot type writes no Julia constant, even when one is set to (7, 7). Integer mode
    // writes the exponent as one byte, real mode writes a double, and any other mode writes no
    // exponent. Integers keep only their low byte, so 258 is written as 02 and -1 as ff.
    void streamForms_data()
    {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("mandelbrot integer") << streamed(fractalType(0, 0, 2, 9.0, 0, QPointF(7, 7)))
                                            << hex("00 00 02 00");
        QTest::newRow("julia integer") << streamed(fractalType(1, 0, 3, 0.0, 1, QPointF(0.5, -1)))
                                       << hex("01 3fe0000000000000 bff0000000000000 00 03 01");
        QTest::newRow("mandelbrot real") << streamed(fractalType(0, 1, 5, 2.5, 2))
                                         << hex("00 01 4004000000000000 02");
        QTest::newRow("julia real") << streamed(fractalType(1, 1, 0, 1.5, 3, QPointF(1, 0.25)))
                                    << hex("01 3ff0000000000000 3fd0000000000000 01 3ff8000000000000 03");
        QTest::newRow("unknown mode carries no exponent") << streamed(fractalType(0, 2, 4, 3.0, 1))
                                                          << hex("00 02 01");
        QTest::newRow("integers keep their low byte") << streamed(fractalType(0, 0, 258, 0, -1))
                                                      << hex("00 00 02 ff");
        QTest::newRow("position") << streamed(position(-0.7, 0, -0.45, 1.0))
                                  << hex("bfe6666666666666 0000000000000000 bfdccccccccccccd 3ff0000000000000");
        QTest::newRow("calculation settings") << streamed(defaultCalculationSettings())
                                              << hex("4004000000000000 3feccccccccccccd");
        QTest::newRow("render settings") << streamed(defaultRenderSettings())
                                         << hex("02 01 3fc1eb851eb851ec 4038000000000000");
        QTest::newRow("colour settings") << streamed(defaultColorSettings())
                                         << hex("00 00 3fb374bc6a7ef9db 0000000000000000");
        ColorSettings flags = defaultColorSettings();
        flags.mirrored = true;
        flags.reversed = true;
        flags.offset = 0.5;
        QTest::newRow("colour settings with flags") << streamed(flags)
                                                    << hex("01 01 3fb374bc6a7ef9db 3fe0000000000000");
        AnimationSettings animation;
        animation.phase1Enabled = true;
        animation.phase2Speed = -1.0;
        QTest::newRow("animation settings") << streamed(animation)
                                            << hex("01 00 0000000000000000 bff0000000000000");
        AnimationPhases phases;
        phases.phase1 = 0.25;
        phases.phase2 = 1.0;
        QTest::newRow("animation phases") << streamed(phases) << hex("3fd0000000000000 3ff0000000000000");
        // Each curve is written as a 32-bit point count followed by its points, so the empty
        // middle curve costs only its count.
        QTest::newRow("gradient") << streamed(smallGradient())
                                  << hex("00000002 0000000000000000 0000000000000000 3ff0000000000000 3ff0000000000000"
                                         " 00000000"
                                         " 00000001 3fe0000000000000 3fd0000000000000");
        Bookmark bookmark;
        bookmark.fractalType = fractalType(0, 0, 2, 0, 0);
        bookmark.position = position(-0.7, 0, -0.45, 1.0);
        // A bookmark is its fractal type's bytes followed directly by its position's bytes, with
        // no separator or count.
        QTest::newRow("bookmark") << streamed(bookmark)
                                  << hex("00 00 02 00 bfe6666666666666 0000000000000000 bfdccccccccccccd 3ff0000000000000");
        Preset preset;
        preset.gradient = smallGradient();
        preset.backgroundColor = QColor(0, 0, 0);
        preset.colorSettings = defaultColorSettings();
        // A preset is the gradient's bytes, then the QColor form, then the colour settings' bytes,
        // in that order.
        QTest::newRow("preset") << streamed(preset)
                                << hex("00000002 0000000000000000 0000000000000000 3ff0000000000000 3ff0000000000000"
                                       " 00000000"
                                       " 00000001 3fe0000000000000 3fd0000000000000"
                                       " 01 ffff 0000 0000 0000 0000"
                                       " 00 00 3fb374bc6a7ef9db 0000000000000000");
    }

    void streamForms()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        // Both sides are compared as hex text, so a failure prints bytes a reader can check
        // against the expected row.
        QCOMPARE(actual.toHex(), expected.toHex());
    }

    void roundTrips_data()
    {
        QTest::addColumn<bool>("ok");
        // Each round trip is evaluated while the table is built; a failure names the row but
        // cannot show the record.
        QTest::newRow("mandelbrot integer") << roundTripsUnchanged(fractalType(0, 0, 6, 0, 3));
        QTest::newRow("julia real") << roundTripsUnchanged(fractalType(1, 1, 0, 9.2, 0, QPointF(0.07, 0.77)));
        QTest::newRow("position") << roundTripsUnchanged(position(0.1, -0.2, 4.4, 271.87));
        QTest::newRow("calculation settings") << roundTripsUnchanged(defaultCalculationSettings());
        QTest::newRow("render settings") << roundTripsUnchanged(defaultRenderSettings());
        QTest::newRow("colour settings") << roundTripsUnchanged(defaultColorSettings());
        QTest::newRow("gradient") << roundTripsUnchanged(defaultGradient());
        Preset preset;
        preset.gradient = defaultGradient();
        preset.backgroundColor = QColor(10, 20, 30);
        preset.colorSettings = defaultColorSettings();
        QTest::newRow("preset") << roundTripsUnchanged(preset);
        Bookmark bookmark;
        bookmark.fractalType = fractalType(1, 0, 3, 0, 3, QPointF(0.28, 0.70));
        bookmark.position = position(-0.48, -0.03, 5.1, 90);
        QTest::newRow("bookmark") << roundTripsUnchanged(bookmark);
        AnimationSettings animation;
        animation.phase2Enabled = true;
        animation.phase1Speed = 0.3;
        QTest::newRow("animation settings") << roundTripsUnchanged(animation);
    }

    void roundTrips()
    {
        QFETCH(bool, ok);
        QVERIFY(ok);
    }

    void readerKeepsFieldsItDoesNotRead()
    {
        const FractalType target = fractalType(1, 1, 5, 3.5, 2, QPointF(0.3, 0.4));
        // The bytes describe an integer-mode Mandelbrot type, so kind, mode, exponent and formula
        // are overwritten. The Julia constant and the real exponent keep target's values. The ==
        // check still passes because equality skips those two fields for this kind and mode.
        const FractalType back = readBack(hex("00 00 04 01"), target);
        QCOMPARE(back.kind, 0);
        QCOMPARE(back.juliaConstant, QPointF(0.3, 0.4));
        QCOMPARE(back.integerExponent, 4);
        QCOMPARE(back.realExponent, 3.5);
        QCOMPARE(back.formula, 1);
        QVERIFY(back == fractalType(0, 0, 4, 0, 1));

        // Mode 7 is unknown, so the reader takes no exponent from the stream and both exponents
        // keep target's values.
        const FractalType otherMode = readBack(hex("01 3ff0000000000000 3ff0000000000000 07 02"), target);
        QCOMPARE(otherMode.exponentMode, 7);
        QCOMPARE(otherMode.integerExponent, 5);
        QCOMPARE(otherMode.realExponent, 3.5);
        QCOMPARE(otherMode.formula, 2);
    }

    void signedBytesAndBooleans()
    {
        // Exponent and formula bytes are read as signed: fe gives -2 and 80 gives -128.
        const FractalType type = readBack<FractalType>(hex("00 00 fe 80"));
        QCOMPARE(type.integerExponent, -2);
        QCOMPARE(type.formula, -128);
        // The mirrored byte is 02, which still reads as true: any nonzero byte counts as set.
        const ColorSettings settings = readBack<ColorSettings>(hex("02 00 0000000000000000 0000000000000000"));
        QVERIFY(settings.mirrored);
        QVERIFY(!settings.reversed);
    }

    void equality_data()
    {
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("expected");
        const double zoom = 2.0;
        const Position p = position(0.1, 0.2, zoom, 30);
        // Zoom is compared with a tolerance of 1e-12 relative to its size, while the centre is
        // compared exactly. So 0.9e-12 passes, 1.1e-12 fails, and a one-bit change of the centre
        // fails. At zoom 0 the tolerance is zero, so 1e-300 differs, and NaN equals nothing.
        QTest::newRow("zoom within 1e-12 relative")
            << (p == position(0.1, 0.2, zoom * (1 + 0.9e-12), 30)) << true;
        QTest::newRow("zoom beyond 1e-12 relative")
            << (p == position(0.1, 0.2, zoom * (1 + 1.1e-12), 30)) << false;
        QTest::newRow("centre differs in the last bit")
            << (p == position(std::nextafter(0.1, 1.0), 0.2, zoom, 30)) << false;
        QTest::newRow("zero equals only zero") << (position(0, 0, 0, 0) == position(0, 0, 1e-300, 0)) << false;
        QTest::newRow("NaN zoom equals nothing")
            << (position(0, 0, std::nan(""), 0) == position(0, 0, std::nan(""), 0)) << false;
        // The Julia constant is compared only for Julia types, and then exactly. The exponent
        // compared depends on the mode: the integer one in mode 0, the real one with relative
        // tolerance in mode 1, neither in other modes.
        QTest::newRow("mandelbrot ignores the constant")
            << (fractalType(0, 0, 2, 0, 0, QPointF(1, 2)) == fractalType(0, 0, 2, 0, 0)) << true;
        QTest::newRow("julia compares the constant exactly")
            << (fractalType(1, 0, 2, 0, 0, QPointF(1, 2)) == fractalType(1, 0, 2, 0, 0, QPointF(1, std::nextafter(2.0, 3.0))))
            << false;
        QTest::newRow("integer mode ignores the real exponent")
            << (fractalType(0, 0, 3, 1.0, 0) == fractalType(0, 0, 3, 2.0, 0)) << true;
        QTest::newRow("real mode ignores the integer exponent")
            << (fractalType(0, 1, 3, 2.5, 0) == fractalType(0, 1, 4, 2.5 * (1 + 0.5e-12), 0)) << true;
        QTest::newRow("other mode compares no exponent")
            << (fractalType(0, 2, 3, 1.0, 0) == fractalType(0, 2, 4, 2.0, 0)) << true;
        QTest::newRow("formula differs") << (fractalType(0, 0, 2, 0, 0) == fractalType(0, 0, 2, 0, 1)) << false;
        // Within RenderSettings, reserved2 is compared with relative tolerance and reserved1
        // exactly. The colour scale fails at 2e-12 relative, past the 1e-12 limit.
        RenderSettings render = defaultRenderSettings();
        render.reserved2 *= 1 + 0.5e-12;
        QTest::newRow("render reserved2 fuzzy") << (render == defaultRenderSettings()) << true;
        render.reserved1 = 2;
        QTest::newRow("render reserved1 exact") << (render == defaultRenderSettings()) << false;
        ColorSettings colors = defaultColorSettings();
        colors.scale *= 1 + 2e-12;
        QTest::newRow("colour scale beyond tolerance") << (colors == defaultColorSettings()) << false;
        Gradient near = defaultGradient();
        // Gradient points use an absolute 1e-12 tolerance: 0.9e-12 passes, while adding 0.2e-12
        // more, 1.1e-12 in total, fails. A differing point count fails no matter what the points
        // are.
        near.red[2].ry() += 0.9e-12;
        QTest::newRow("gradient point within 1e-12 absolute") << (near == defaultGradient()) << true;
        near.red[2].ry() += 0.2e-12;
        QTest::newRow("gradient point beyond 1e-12 absolute") << (near == defaultGradient()) << false;
        Gradient longer = defaultGradient();
        longer.blue << QPointF(1, 0.75);
        QTest::newRow("gradient point count") << (longer == defaultGradient()) << false;
    }

    void equality()
    {
        QFETCH(bool, equal);
        QFETCH(bool, expected);
        QCOMPARE(equal, expected);
    }

    // Default centre and zoom depend on formula and integer exponent; the Julia and real-exponent
    // rows get centre (0, 0) and zoom -0.45.
    void defaultPositions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<int>("formula");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("zoom");
        QTest::newRow("normal 2") << 0 << 0 << 2 << 0 << -0.7 << 0.0 << -0.45;
        QTest::newRow("normal 3") << 0 << 0 << 3 << 0 << 0.0 << 0.0 << -0.45;
        QTest::newRow("normal 4") << 0 << 0 << 4 << 0 << -0.2 << 0.0 << -0.45;
        QTest::newRow("normal 6") << 0 << 0 << 6 << 0 << 0.0 << 0.0 << -0.45;
        QTest::newRow("conjugate 2") << 0 << 0 << 2 << 1 << -0.3 << 0.0 << -0.6;
        QTest::newRow("conjugate 3") << 0 << 0 << 3 << 1 << 0.0 << 0.0 << -0.45;
        QTest::newRow("absolute 2") << 0 << 0 << 2 << 2 << -0.5 << -0.5 << -0.5;
        QTest::newRow("absolute 3") << 0 << 0 << 3 << 2 << -0.15 << 0.15 << -0.45;
        QTest::newRow("absolute imaginary 2") << 0 << 0 << 2 << 3 << -0.5 << 0.0 << -0.5;
        QTest::newRow("absolute imaginary 3") << 0 << 0 << 3 << 3 << 0.0 << 0.15 << -0.45;
        QTest::newRow("julia normal 2") << 1 << 0 << 2 << 0 << 0.0 << 0.0 << -0.45;
        QTest::newRow("real exponent") << 0 << 1 << 2 << 0 << 0.0 << 0.0 << -0.45;
    }

    void defaultPositions()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(int, exponent);
        QFETCH(int, formula);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, zoom);
        // Every row passes real exponent 2.0; the angle is expected to be 0 in all cases.
        const Position p = defaultPosition(fractalType(kind, mode, exponent, 2.0, formula));
        QCOMPARE(p.center.x(), x);
        QCOMPARE(p.center.y(), y);
        QCOMPARE(p.zoom, zoom);
        QCOMPARE(p.angle, 0.0);
    }

    void defaults()
    {
        // A default-constructed FractalType has zeroed kind and exponents, unlike the values given
        // by the default… functions checked below.
        const FractalType zero;
        QCOMPARE(zero.kind, 0);
        QCOMPARE(zero.integerExponent, 0);
        QCOMPARE(zero.realExponent, 0.0);
        const CalculationSettings calculation = defaultCalculationSettings();
        QCOMPARE(calculation.depth, 2.5);
        QCOMPARE(calculation.detail, 0.9);
        const ColorSettings colors = defaultColorSettings();
        QVERIFY(!colors.mirrored && !colors.reversed);
        QCOMPARE(colors.scale, 0.076);
        QCOMPARE(colors.offset, 0.0);
        QCOMPARE(defaultRenderSettings().antialiasing, int(RenderSettings::Medium));
    }

    // Each row gives a point count that the remaining bytes cannot satisfy, either in the first
    // curve or in the second after an empty first.
    void hostileCurves_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("count beyond the data") << hex("00000003 0000000000000000 0000000000000000");
        QTest::newRow("absurd count") << hex("7fffffff 0000000000000000");
        QTest::newRow("largest count") << hex("ffffffff");
        QTest::newRow("second curve beyond the data") << hex("00000000 00100000 3ff0000000000000");
    }

    void hostileCurves()
    {
        QFETCH(QByteArray, bytes);
        QDataStream::Status status;
        const Gradient gradient = readBack<Gradient>(bytes, Gradient(), &status);
        // Such input must be flagged as corrupt data, and the gradient is left completely empty
        // rather than half filled.
        QCOMPARE(status, QDataStream::ReadCorruptData);
        QVERIFY(gradient.isEmpty());
    }

    void sequentialStreamStopsAtTheEnd()
    {
        // A sequential device cannot tell how much is left: the reader stops at the data's end.
        QByteArray bytes = hex("00020000 3ff0000000000000 3ff0000000000000");
        // The bytes are read through a QIODevice rather than straight from the array, and the
        // leading count asks for more points than follow.
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        QDataStream stream(&device);
        Gradient gradient;
        stream >> gradient;
        // The read must fail and leave red empty instead of keeping the points that were present.
        QVERIFY(stream.status() != QDataStream::Ok);
        QVERIFY(gradient.red.isEmpty());
    }

    void shortStreamReportsFailure()
    {
        QDataStream::Status status;
        // One double is fewer bytes than a Position needs, so the stream reports ReadPastEnd.
        readBack<Position>(hex("3ff0000000000000"), Position(), &status);
        QCOMPARE(status, QDataStream::ReadPastEnd);
    }

    void metaTypesTravelThroughSettings()
    {
        // Registration makes each record name known to QMetaType; the loop checks all eight names.
        registerFractalMetaTypes();
        const char* names[] = {"FractalType", "Position", "Gradient", "ColorSettings",
                               "CalculationSettings", "RenderSettings", "Bookmark", "Preset"};
        for (const char* name : names)
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);

        Bookmark bookmark;
        bookmark.fractalType = fractalType(1, 1, 0, 9.2, 0, QPointF(0.07, 0.77));
        bookmark.position = position(0.1, 0.5, 4.37, 0);
        // The INI file is placed in the test application's home directory.
        const QString file = QDir(static_cast<TestApplication*>(qApp)->homePath()).filePath("types.ini");
        {
            // The inner scope destroys this QSettings, which writes the file before a second
            // instance reopens it. The records are thus truly read from disk.
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue("bookmark", QVariant::fromValue(bookmark));
            settings.setValue("gradient", QVariant::fromValue(defaultGradient()));
        }
        QSettings settings(file, QSettings::IniFormat);
        // value<Bookmark>() can rebuild the record from the file only through the stream operators
        // registered for the type.
        QVERIFY(settings.value("bookmark").value<Bookmark>() == bookmark);
        QVERIFY(settings.value("gradient").value<Gradient>() == defaultGradient());
    }
};

SPIRELLE_TEST_MAIN(TestFractalRecords)
#include "tst_fractalrecords.moc"
