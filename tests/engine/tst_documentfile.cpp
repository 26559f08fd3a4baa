/*
 * Tests how FractalModel writes and reads its document format. A byte image of the default
 * document, built field by field with QDataStream, and an enum of byte offsets into it let tests
 * patch single fields. saved and readInto run save and read through an in-memory QBuffer, and
 * SignalWatch counts every signal the model emits. Format 1 writes version 100 without the fractal
 * size, format 2 writes version 200 with it, and -1 keeps the model's current version. A rejected
 * read must leave the model unchanged and silent, and a failed save must leave the file on disk
 * and the model's version alone.
 */
#include "applicationdata.h"
#include "enginetestapplication.h"
#include "fractalmetatypes.h"
#include "fractalmodel.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A QSaveFile whose every write fails, as on a full disk.
class FailingSaveFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

protected:
    // Returning -1 reports a write error on every call, so save fails after the device has opened.
    qint64 writeData(const char*, qint64) override { return -1; }
};

// The default document as the program creates it: Mandelbrot, integer
// exponent 2, normal formula, default position, colours and settings.
void resetToDefaults(FractalModel& model)
{
    FractalType type;
    type.kind = FractalType::Mandelbrot;
    type.exponentMode = FractalType::IntegerExponent;
    type.integerExponent = 2;
    type.formula = FractalMath::Normal;
    model.setFractalType(type);
    model.resetPosition();
    model.resetColors();
    model.resetCalculationSettings();
    model.resetRenderSettings();
    model.resetBackgroundColor();
}

QByteArray saved(FractalModel& model, int format)
{
    // A failed save returns an empty array; callers tell it apart from a document by its being
    // empty.
    QBuffer buffer;
    if (!model.save(&buffer, format))
        return QByteArray();
    return buffer.data();
}

bool readInto(FractalModel& model, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return model.read(&buffer);
}

// The default document at version 200, written out field by field.
QByteArray goldenDefaultDocument()
{
    // QDataStream writes big-endian, with doubles as 8 bytes. Layout: magic and version (8 bytes),
    // animation flags and speeds (18), two phases (16), colour flags, scale and offset (18), three
    // curves of a 4-byte count and five points (84 each), four position doubles (32), four type
    // bytes and the size (8), 356 bytes in all.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_5);
    out << qint32(0x66726163) << qint32(200);
    out << quint8(0) << quint8(0) << 0.0 << 0.0; // animation off
    out << 0.0 << 0.0;                           // phases
    // Colour settings: both flags off, scale 0.076, offset 0.
    out << quint8(0) << quint8(0) << 0.076 << 0.0;
    const double curves[3][5][2] = {
        {{0, 0.44}, {0.096, 0}, {0.552, 1}, {0.787, 0}, {1, 0.34}},
        {{0, 0.52}, {0.09, 0}, {0.499, 1}, {0.896, 0}, {1, 0.34}},
        {{0, 0}, {0.095, 0.26}, {0.399, 1}, {0.9, 0}, {1, 0.75}},
    };
    for (const auto& curve : curves) {
        out << quint32(5);
        for (const auto& point : curve)
            out << point[0] << point[1];
    }
    out << -0.7 << 0.0 << -0.45 << 0.0;                     // position
    // The type bytes come in this order: kind, exponent mode, integer exponent, formula.
    out << qint8(0) << qint8(0) << qint8(2) << qint8(0);    // Mandelbrot, integer 2, normal
    // Width and height close the version 200 layout; format 1 leaves out these last 8 bytes,
    // giving 348.
    out << qint32(800) << qint32(600);
    return bytes;
}

// Offsets in the default document (Mandelbrot in integer mode, curves of 5 points).
enum Offset {
    // Offsets follow the layout. Phase1Speed 10 is the 8 header bytes plus 2 animation flags, and
    // RedCount 60 = 8 + 18 + 16 + 18. Each red point takes 16 bytes after the count, so the fifth
    // x sits at 64 + 4·16 = 128.
    Version = 4, Phase1Speed = 10, Phase2Speed = 18, Phase1 = 26, Phase2 = 34, Scale = 44, ColorOffset = 52,
    RedCount = 60, RedFirstX = 64, RedSecondX = 80, RedLastX = 128, CenterX = 312, Zoom = 328, Angle = 336,
    Kind = 344, Mode = 345, Exponent = 346, Formula = 347, Width = 348, Height = 352
};

// Each patch changes a copy and writes big-endian to match QDataStream.
QByteArray withInt32(QByteArray bytes, int offset, qint32 value)
{
    qToBigEndian(value, bytes.data() + offset);
    return bytes;
}

QByteArray withDouble(QByteArray bytes, int offset, double value)
{
    quint64 bits;
    // memcpy takes the double's bit pattern so it can be byte-swapped as a 64-bit integer.
    memcpy(&bits, &value, sizeof bits);
    qToBigEndian(bits, bytes.data() + offset);
    return bytes;
}

QByteArray withByte(QByteArray bytes, int offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

// Watches every change signal of a model.
class SignalWatch
{
public:
    explicit SignalWatch(FractalModel* model)
    {
        const QMetaObject& meta = FractalModel::staticMetaObject;
        // Starting at methodOffset skips signals inherited from base classes, so only
        // FractalModel's own signals are spied on.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.emplace_back(new QSignalSpy(model, method));
        }
    }
    int total() const
    {
        int count = 0;
        for (const auto& spy : m_spies)
            count += spy->count();
        return count;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

class DocumentFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultDocumentIsByteExact();
    void roundTrip_data();
    void roundTrip();
    void obsoleteVersionReadsAsDefaultSize();
    void unusualVersionKeepsItsLayout();
    void formatChoosesVersion();
    void everyTruncationIsRejected();
    void damagedFileIsRejected_data();
    void damagedFileIsRejected();
    void readingRecordsHistoryOnlyForChanges();
    void failedSaveKeepsOldFileAndVersion_data();
    void failedSaveKeepsOldFileAndVersion();
    void saveFileIsCommitted();

private:
    std::unique_ptr<ApplicationData> m_data;
    std::unique_ptr<FractalModel> m_model;
};

void DocumentFileTest::initTestCase()
{
    registerFractalMetaTypes();
}

void DocumentFileTest::init()
{
    // Settings are cleared and a new ApplicationData is installed before the model is built, so
    // each test starts from the same defaults.
    static_cast<TestApplication*>(qApp)->clearSettings();
    m_data.reset(new ApplicationData(static_cast<TestApplication*>(qApp)->settings()));
    EngineTestApplication::instance()->setApplicationData(m_data.get());
    m_model.reset(new FractalModel);
    resetToDefaults(*m_model);
}

void DocumentFileTest::cleanup()
{
    // The model is released before the application data is unregistered and deleted.
    m_model.reset();
    EngineTestApplication::instance()->setApplicationData(nullptr);
    m_data.reset();
}

void DocumentFileTest::defaultDocumentIsByteExact()
{
    const QByteArray bytes = saved(*m_model, -1);
    QCOMPARE(bytes.size(), 356);
    QCOMPARE(bytes.toHex(), goldenDefaultDocument().toHex());
}

void DocumentFileTest::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("version");
    QTest::addColumn<QSize>("sizeRead");
    // Format 1 stores no size, so its round trip reads back 800 × 600 rather than 1024 × 768. The
    // own-format row saves a fresh model with -1 and expects version 200.
    QTest::newRow("current") << 2 << 200 << QSize(1024, 768);
    QTest::newRow("own format") << -1 << 200 << QSize(1024, 768);
    QTest::newRow("obsolete") << 1 << 100 << QSize(800, 600);
}

void DocumentFileTest::roundTrip()
{
    QFETCH(int, format);
    QFETCH(int, version);
    QFETCH(QSize, sizeRead);

    FractalType julia;
    julia.kind = FractalType::Julia;
    julia.juliaConstant = QPointF(-0.8, 0.156);
    julia.exponentMode = FractalType::RealExponent;
    julia.realExponent = 2.5;
    julia.formula = FractalMath::AbsoluteImaginary;
    const Position position {QPointF(0.25, -0.125), 1.75, 33.0};
    Gradient gradient;
    gradient.red << QPointF(0, 1) << QPointF(1, 0);
    gradient.green << QPointF(0, 0) << QPointF(0.5, 1) << QPointF(1, 0);
    gradient.blue << QPointF(0, 0.5) << QPointF(1, 0.5);
    const ColorSettings colors {true, true, 0.12, 0.3};
    const AnimationSettings animation {true, true, 0.5, -0.25};

    FractalModel source;
    source.setFractal(julia, position);
    source.setColoring(gradient, Qt::red, colors);
    source.setAnimationSettings(animation);
    source.setFractalSize(QSize(1024, 768));
    const QByteArray bytes = saved(source, format);
    QVERIFY(!bytes.isEmpty());

    QVERIFY(readInto(*m_model, bytes));
    QCOMPARE(m_model->fractalType(), julia);
    QCOMPARE(m_model->position(), position);
    QCOMPARE(m_model->gradient(), gradient);
    QCOMPARE(m_model->colorSettings(), colors);
    QCOMPARE(m_model->animationSettings(), animation);
    QCOMPARE(m_model->fractalSize(), sizeRead);
    // The model takes on the version of the file it read.
    QCOMPARE(m_model->version(), version);
    // The background colour is not part of a document.
    QCOMPARE(m_model->backgroundColor(), QColor(Qt::black));
    // Saving with -1 after a read reproduces the read file exactly, for either version.
    QCOMPARE(saved(*m_model, -1), bytes);
}

void DocumentFileTest::obsoleteVersionReadsAsDefaultSize()
{
    // 348 bytes: the version 200 size minus width and height.
    const QByteArray obsolete = saved(*m_model, 1);
    QCOMPARE(obsolete.size(), 348);
    m_model->setFractalSize(QSize(320, 200));
    QSignalSpy sizeChanged(m_model.get(), &FractalModel::fractalSizeChanged);
    QVERIFY(readInto(*m_model, obsolete));
    QCOMPARE(m_model->fractalSize(), QSize(800, 600));
    // Reading the obsolete file replaces 320 × 200 with the default 800 × 600 and reports it with
    // exactly one fractalSizeChanged.
    QCOMPARE(sizeChanged.count(), 1);
    QVERIFY(m_model->isObsoleteFormat(-1));
}

void DocumentFileTest::unusualVersionKeepsItsLayout()
{
    // A format-1 file whose version is patched to 150 is read with format 1's layout. It keeps 150
    // as its version, counts as obsolete and is written back byte for byte.
    const QByteArray version150 = withInt32(saved(*m_model, 1), Version, 150);
    QVERIFY(readInto(*m_model, version150));
    QCOMPARE(m_model->version(), 150);
    QCOMPARE(m_model->formatOf(), 1);
    QVERIFY(m_model->isObsoleteFormat(-1));
    QCOMPARE(saved(*m_model, -1), version150);
}

void DocumentFileTest::formatChoosesVersion()
{
    // Saving also sets the model's version: format 1 gives 100 and -1 keeps it, format 2 gives
    // 200, and an unknown format 7 writes the 356-byte layout. isObsoleteFormat takes a format,
    // with -1 standing for the current version.
    QCOMPARE(saved(*m_model, 1).size(), 348);
    QCOMPARE(m_model->version(), 100);
    QVERIFY(m_model->isObsoleteFormat(-1));
    QCOMPARE(saved(*m_model, -1).size(), 348);
    QCOMPARE(m_model->version(), 100);
    QCOMPARE(saved(*m_model, 2).size(), 356);
    QCOMPARE(m_model->version(), 200);
    QVERIFY(!m_model->isObsoleteFormat(-1));
    QCOMPARE(saved(*m_model, 7).size(), 356);
    QVERIFY(m_model->isObsoleteFormat(1));
    QVERIFY(!m_model->isObsoleteFormat(2));
}

void DocumentFileTest::everyTruncationIsRejected()
{
    FractalModel other;
    FractalType type;
    type.kind = FractalType::Julia;
    type.juliaConstant = QPointF(0.3, 0.5);
    type.exponentMode = FractalType::RealExponent;
    type.realExponent = 3.0;
    other.setFractal(type, Position {QPointF(1, 1), 2, 45});
    other.setColoring(defaultGradient(), Qt::black, ColorSettings {true, false, 0.05, 0.5});
    other.setFractalSize(QSize(640, 480));
    // Both formats of a non-default Julia document in real mode are cut at every length short of
    // the whole, and each prefix must be refused.
    for (int format : {1, 2}) {
        const QByteArray whole = saved(other, format);
        const QByteArray before = saved(*m_model, -1);
        // The watch starts after the comparison save, so only the reads are counted.
        SignalWatch watch(m_model.get());
        for (int length = 0; length < whole.size(); ++length) {
            if (readInto(*m_model, whole.left(length)))
                QFAIL(qPrintable(QStringLiteral("read a file cut at %1 of %2 bytes").arg(length).arg(whole.size())));
        }
        // All the failed reads together must emit no signal and change neither the saved bytes nor
        // the version.
        QCOMPARE(watch.total(), 0);
        QCOMPARE(saved(*m_model, -1), before);
        QCOMPARE(m_model->version(), 200);
    }
}

void DocumentFileTest::damagedFileIsRejected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row changes one field of the default document at an Offset position, covering range,
    // finiteness, ordering and count checks as well as a wrong magic, a negative version and one
    // extra byte.
    const QByteArray good = goldenDefaultDocument();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other magic") << withInt32(good, 0, 0x46524143);
    QTest::newRow("negative version") << withInt32(good, Version, -200);
    QTest::newRow("trailing byte") << good + '\0';
    QTest::newRow("huge curve count") << withInt32(good, RedCount, 0x7fffffff);
    QTest::newRow("all-ones curve count") << withInt32(good, RedCount, -1);
    QTest::newRow("curve count beyond the data") << withInt32(good, RedCount, 40);
    QTest::newRow("curve of one point") << withInt32(good, RedCount, 1);
    QTest::newRow("curve not starting at 0") << withDouble(good, RedFirstX, 0.1);
    QTest::newRow("curve running backwards") << withDouble(good, RedSecondX, 0.9);
    QTest::newRow("curve not ending at 1") << withDouble(good, RedLastX, 0.95);
    QTest::newRow("curve position NaN") << withDouble(good, RedSecondX, NaN);
    QTest::newRow("speed NaN") << withDouble(good, Phase1Speed, NaN);
    QTest::newRow("speed infinite") << withDouble(good, Phase2Speed, -Inf);
    QTest::newRow("speed huge") << withDouble(good, Phase1Speed, 1e300);
    QTest::newRow("phase above 1") << withDouble(good, Phase1, 2.5);
    QTest::newRow("phase NaN") << withDouble(good, Phase2, NaN);
    QTest::newRow("scale zero") << withDouble(good, Scale, 0.0);
    QTest::newRow("scale NaN") << withDouble(good, Scale, NaN);
    QTest::newRow("offset negative") << withDouble(good, ColorOffset, -0.5);
    QTest::newRow("offset above 1") << withDouble(good, ColorOffset, 1.5);
    QTest::newRow("centre NaN") << withDouble(good, CenterX, NaN);
    QTest::newRow("zoom infinite") << withDouble(good, Zoom, Inf);
    QTest::newRow("angle NaN") << withDouble(good, Angle, NaN);
    QTest::newRow("kind 2") << withByte(good, Kind, 2);
    QTest::newRow("kind -1") << withByte(good, Kind, -1);
    QTest::newRow("exponent mode 2") << withByte(good, Mode, 2);
    QTest::newRow("integer exponent 1") << withByte(good, Exponent, 1);
    QTest::newRow("integer exponent 7") << withByte(good, Exponent, 7);
    QTest::newRow("formula 4") << withByte(good, Formula, 4);
    QTest::newRow("formula -1") << withByte(good, Formula, -1);
    QTest::newRow("width zero") << withInt32(good, Width, 0);
    QTest::newRow("height negative") << withInt32(good, Height, -600);
    QTest::newRow("width absurd") << withInt32(good, Width, 1 << 30);

    // A Julia set in real mode: kind, constant, mode, real exponent, formula, size.
    QByteArray julia = good.left(Kind);
    QDataStream out(&julia, QIODevice::Append);
    // After the kind byte the Julia layout has the constant at Kind + 1 and Kind + 9, the mode
    // byte at Kind + 17 and the real exponent at Kind + 18.
    out << qint8(1) << 0.3 << 0.5 << qint8(1) << NaN << qint8(0) << qint32(800) << qint32(600);
    QTest::newRow("real exponent NaN") << julia;
    // Setting the real exponent to 2.0 first leaves the NaN constant as the row's only fault.
    QTest::newRow("Julia constant NaN") << withDouble(withDouble(julia, Kind + 18, 2.0), Kind + 1, NaN);
}

void DocumentFileTest::damagedFileIsRejected()
{
    QFETCH(QByteArray, bytes);
    FractalModel other;
    // The model first reads a non-default document, so a read that fell back to defaults would
    // change it and show up in the byte comparison.
    resetToDefaults(other);
    other.setFractalSize(QSize(77, 55));
    other.setColoring(defaultGradient(), Qt::white, ColorSettings {false, true, 0.02, 0.75});
    QVERIFY(readInto(*m_model, saved(other, 2)));
    const QByteArray before = saved(*m_model, -1);
    SignalWatch watch(m_model.get());

    QVERIFY(!readInto(*m_model, bytes));
    QCOMPARE(watch.total(), 0);
    QCOMPARE(saved(*m_model, -1), before);
}

void DocumentFileTest::readingRecordsHistoryOnlyForChanges()
{
    m_model->setHistoryEnabled(true);
    // Reading a document identical to the current state must add no history entry.
    const QByteArray same = saved(*m_model, 2);
    QVERIFY(readInto(*m_model, same));
    QCOMPARE(m_model->backHistory().size(), 0);

    FractalModel other;
    resetToDefaults(other);
    other.setPosition(Position {QPointF(0.5, 0.5), 3, 0});
    // A changed position adds exactly one entry, holding the state before the read, here the
    // default position.
    QVERIFY(readInto(*m_model, saved(other, 2)));
    QCOMPARE(m_model->backHistory().size(), 1);
    QCOMPARE(m_model->backHistory().first().position, defaultPosition(m_model->fractalType()));
}

void DocumentFileTest::failedSaveKeepsOldFileAndVersion_data()
{
    QTest::addColumn<bool>("opens");
    QTest::newRow("device does not open") << false;
    QTest::newRow("writing fails") << true;
}

void DocumentFileTest::failedSaveKeepsOldFileAndVersion()
{
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.frac"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old document");
    }
    // Two failures: a save file on old.frac whose every write fails, and a save file in a missing
    // folder that cannot open.
    if (opens) {
        FailingSaveFile file(path);
        QVERIFY(!m_model->save(&file, 1));
    } else {
        QSaveFile file(dir.filePath(QStringLiteral("no such folder/new.frac")));
        QVERIFY(!m_model->save(&file, 1));
    }
    // A failed format-1 save must not switch the version to 100.
    QCOMPARE(m_model->version(), 200);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old document"));
    // The directory must still hold only the old file, so a failed save leaves neither a partial
    // nor a temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("old.frac")});
}

void DocumentFileTest::saveFileIsCommitted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.frac"));
    QSaveFile file(path);
    // Saving through a QSaveFile must commit it, so the file on disk holds exactly the default
    // document's bytes.
    QVERIFY(m_model->save(&file, 2));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), goldenDefaultDocument());
    written.close();

    FractalModel other;
    QFile input(path);
    QVERIFY(other.read(&input));
    // read opens the unopened QFile itself and leaves it closed afterwards.
    QVERIFY(!input.isOpen());
    // A model never reset to defaults reads the file and writes back the same bytes.
    QCOMPARE(saved(other, -1), goldenDefaultDocument());
}

SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, DocumentFileTest)
#include "tst_documentfile.moc"
