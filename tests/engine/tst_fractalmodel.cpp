/*
 * Tests FractalModel through QtTest, giving each test a fresh model over an ApplicationData whose
 * QSettings store was cleared first. The tests check signal order and silence on unchanged values,
 * the capped back/forward history, tracking and hovering with a preview renderer, animation driven
 * by an injected clock, defaults stored in and reset from settings, and the formula HTML. init
 * installs the data before it builds the model, and cleanup tears them down in reverse. SignalLog
 * records signal names in the order they are emitted, so data rows can compare whole sequences.
 * PhaseView keeps the phases the renderer passes on, so animation tests can count those calls.
 */
#include "applicationdata.h"
#include "enginetestapplication.h"
#include "fractalmetatypes.h"
#include "fractalmodel.h"
#include "fractalrenderer.h"
#include "fractalview.h"

#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using ModelAction = std::function<void(FractalModel&)>;
// QTest::addColumn needs a type known to the meta-type system, so the std::function alias is
// declared here before any data table can use it as a column.
Q_DECLARE_METATYPE(ModelAction)

namespace {

// A view that only remembers the animation phases it was given.
class PhaseView : public FractalView
{
public:
    void clearImage() override {}
    void previewTransform(const QTransform&) override {}
    void startImage(const IterationBuffer&) override {}
    void updateImage(const IterationBuffer&) override {}
    void finishImage(const IterationBuffer&) override {}
    void setColoring(const Gradient&, const QColor&, const ColorSettings&) override {}
    void setGradient(const Gradient&) override {}
    void setBackgroundColor(const QColor&) override {}
    void setColorSettings(const ColorSettings&) override {}
    void setRenderSettings(const RenderSettings&) override {}
    // Keeps only the latest phases and a call count, so a test can tell whether an animate step
    // reached the view at all and what it delivered.
    void setAnimationPhases(const AnimationPhases& phases) override
    {
        last = phases;
        ++pushes;
    }
    AnimationPhases last;
    int pushes = 0;
};

// Only the exponent is set and every other field keeps its default-constructed value, so
// mandelbrot() and mandelbrot(2) compare equal, while mandelbrot(3) gives a different type.
FractalType mandelbrot(int exponent = 2)
{
    FractalType type;
    type.integerExponent = exponent;
    return type;
}

// The imaginary part is fixed at 0.5, so the argument alone tells Julia types apart, e.g.
// julia(0.3) has constant (0.3, 0.5).
FractalType julia(double x)
{
    FractalType type = mandelbrot();
    type.kind = FractalType::Julia;
    type.juliaConstant = QPointF(x, 0.5);
    return type;
}

// Only the x of the centre varies; zoom -0.45 and angle 0 are fixed, so at(1), at(2), … are
// distinct history states that differ in one number.
Position at(double x)
{
    return Position {QPointF(x, 0), -0.45, 0};
}

// Records the names of the model's signals in the order they come.
class SignalLog : public QObject
{
public:
    // Each connection uses this object as its context, so the connections end when the log is
    // destroyed. A test builds the log after its setup, so setup signals are never recorded.
    explicit SignalLog(FractalModel* model)
    {
        connect(model, &FractalModel::fractalTypeChanged, this, [this] { log << "fractalType"; });
        connect(model, &FractalModel::positionChanged, this, [this] { log << "position"; });
        connect(model, &FractalModel::trackingChanged, this, [this] { log << "tracking"; });
        connect(model, &FractalModel::hoveringChanged, this, [this] { log << "hovering"; });
        connect(model, &FractalModel::navigationChanged, this, [this] { log << "navigation"; });
        connect(model, &FractalModel::gradientChanged, this, [this] { log << "gradient"; });
        connect(model, &FractalModel::backgroundColorChanged, this, [this] { log << "backgroundColor"; });
        connect(model, &FractalModel::colorMappingChanged, this, [this] { log << "colorMapping"; });
        connect(model, &FractalModel::generatorSettingsChanged, this, [this] { log << "generatorSettings"; });
        connect(model, &FractalModel::viewSettingsChanged, this, [this] { log << "viewSettings"; });
        connect(model, &FractalModel::fractalSizeChanged, this, [this] { log << "fractalSize"; });
        connect(model, &FractalModel::viewModeChanged, this, [this] { log << "viewMode"; });
        connect(model, &FractalModel::animationSettingsChanged, this, [this] { log << "animationSettings"; });
    }
    QStringList log;
};

} // namespace

class FractalModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionStoresDefaults();
    void signalTable();
    void signalOrder_data();
    void signalOrder();
    void unchangedValueEmitsNothing_data();
    void unchangedValueEmitsNothing();
    void historyKeepsHundredStates();
    void backThenForwardRestores();
    void newStateClearsForward();
    void historySwitch();
    void trackingAndHovering();
    void animationAdvancesWithClock_data();
    void animationAdvancesWithClock();
    void switchingPhaseOffResetsIt();
    void animationTimerRunsOnlyWhenNeeded();
    void storedDefaults();
    void invalidStoredBackgroundIsRepaired();
    void storedValueOfOtherTypeGivesZeros();
    void formulaHtml_data();
    void formulaHtml();

private:
    // Settings of the running test application; init clears them, so each test starts with no
    // stored keys.
    QSettings* settings() const { return static_cast<TestApplication*>(qApp)->settings(); }

    // The model reads and writes through this data while it lives, so cleanup destroys the model
    // before the data.
    std::unique_ptr<ApplicationData> m_data;
    std::unique_ptr<FractalModel> m_model;
};

// Runs once before any model exists, because models read and store record values through
// ApplicationData and those values travel as QVariants.
void FractalModelTest::initTestCase()
{
    registerFractalMetaTypes();
}

void FractalModelTest::init()
{
    // Settings are cleared before the data and the model are created, so the constructor sees no
    // stored values and writes the built-in ones.
    static_cast<TestApplication*>(qApp)->clearSettings();
    m_data.reset(new ApplicationData(settings()));
    // The data is installed before the model is built because the constructor already reads and
    // stores defaults through it.
    EngineTestApplication::instance()->setApplicationData(m_data.get());
    m_model.reset(new FractalModel);
}

void FractalModelTest::cleanup()
{
    // Reverse of init: the model goes while its data is still installed, then the data is unhooked
    // before it is destroyed.
    m_model.reset();
    EngineTestApplication::instance()->setApplicationData(nullptr);
    m_data.reset();
}

// The first model of the process writes the built-in defaults that are missing.
void FractalModelTest::constructionStoresDefaults()
{
    // Each key is read back through ApplicationData as a QVariant and converted to its record, so
    // the model's constructor has already written every missing default.
    QCOMPARE(m_data->value(QStringLiteral("Gradient")).value<Gradient>(), defaultGradient());
    QCOMPARE(m_data->value(QStringLiteral("ColorSettings")).value<ColorSettings>(), defaultColorSettings());
    QCOMPARE(m_data->value(QStringLiteral("CalculationSettings")).value<CalculationSettings>(),
             defaultCalculationSettings());
    QCOMPARE(m_data->value(QStringLiteral("RenderSettings")).value<RenderSettings>(), defaultRenderSettings());
    // With cleared settings the size is the built-in 800×600. storedDefaults shows that a stored
    // size replaces it at construction.
    QCOMPARE(m_model->fractalSize(), QSize(800, 600));
    QCOMPARE(m_model->version(), 200);
    QCOMPARE(m_model->renderer()->model(), m_model.get());
    // The main renderer points back to its model but starts disabled, so construction alone
    // renders nothing.
    QVERIFY(!m_model->renderer()->isEnabled());
}

void FractalModelTest::signalTable()
{
    QStringList names;
    const QMetaObject& meta = FractalModel::staticMetaObject;
    // Starting at methodOffset skips methods inherited from QObject, so only FractalModel's own
    // signals are listed, in declaration order. The comparison pins their set, their order and
    // that fractalSizeChanged alone takes a parameter.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    }
    QCOMPARE(names, QStringList({"fractalTypeChanged()", "positionChanged()", "trackingChanged()",
                                 "hoveringChanged()", "navigationChanged()", "gradientChanged()",
                                 "backgroundColorChanged()", "colorMappingChanged()",
                                 "generatorSettingsChanged()", "viewSettingsChanged()",
                                 "fractalSizeChanged(QSize)", "viewModeChanged()",
                                 "animationSettingsChanged()"}));
}

// Every row runs against the state signalOrder sets up: a Mandelbrot type, black background,
// history on and one stored state. Where both are emitted, navigationChanged comes before the
// value signals.
void FractalModelTest::signalOrder_data()
{
    QTest::addColumn<ModelAction>("action");
    QTest::addColumn<QStringList>("signalNames");
    QTest::newRow("type") << ModelAction([](FractalModel& m) { m.setFractalType(mandelbrot(3)); })
                          << QStringList {"navigation", "fractalType"};
    QTest::newRow("position") << ModelAction([](FractalModel& m) { m.setPosition(at(1)); })
                              << QStringList {"navigation", "position"};
    QTest::newRow("type and position") << ModelAction([](FractalModel& m) { m.setFractal(julia(0.1), at(1)); })
                                       << QStringList {"navigation", "fractalType", "position"};
    // The type is the same as in the setup, yet fractalTypeChanged still comes; setFractal emits
    // both value signals whenever it changes anything.
    QTest::newRow("position only through setFractal")
        << ModelAction([](FractalModel& m) { m.setFractal(mandelbrot(), at(2)); })
        << QStringList {"navigation", "fractalType", "position"};
    // The setup left one stored state, (mandelbrot, at(0)), so going back changes both type and
    // position and announces navigation first.
    QTest::newRow("back") << ModelAction([](FractalModel& m) { m.navigateBack(); })
                          << QStringList {"navigation", "fractalType", "position"};
    // Only the background changes, from black to white, yet setColoring reports all three colour
    // signals.
    QTest::newRow("background only through setColoring")
        << ModelAction([](FractalModel& m) { m.setColoring(m.gradient(), Qt::white, m.colorSettings()); })
        << QStringList {"gradient", "backgroundColor", "colorMapping"};
    // setColors takes no colour, yet backgroundColorChanged is still expected among its three
    // signals.
    QTest::newRow("colours keep the background")
        << ModelAction([](FractalModel& m) { m.setColors(Gradient(), ColorSettings {true, false, 0.1, 0}); })
        << QStringList {"gradient", "backgroundColor", "colorMapping"};
    // Unlike the other setters, an unchanged size still emits fractalSizeChanged.
    QTest::newRow("same size again") << ModelAction([](FractalModel& m) { m.setFractalSize(m.fractalSize()); })
                                     << QStringList {"fractalSize"};
    QTest::newRow("calculation") << ModelAction([](FractalModel& m) { m.setCalculationSettings({3, 0.5}); })
                                 << QStringList {"generatorSettings"};
    QTest::newRow("render") << ModelAction([](FractalModel& m) { m.setRenderSettings(defaultRenderSettings()); })
                            << QStringList {"viewSettings"};
    QTest::newRow("view mode") << ModelAction([](FractalModel& m) { m.setViewMode(2); })
                               << QStringList {"viewMode"};
    QTest::newRow("animation") << ModelAction([](FractalModel& m) { m.setAnimationSettings({true, false, 0, 0}); })
                               << QStringList {"animationSettings"};
    // The empty list means enabling rendering emits none of the model signals the log listens to.
    QTest::newRow("rendering switch") << ModelAction([](FractalModel& m) { m.setRenderingEnabled(true); })
                                      << QStringList {};
    QTest::newRow("tracking") << ModelAction([](FractalModel& m) { m.setTracking(at(3)); })
                              << QStringList {"tracking"};
    QTest::newRow("hovering") << ModelAction([](FractalModel& m) { m.setHovering(julia(0.2), at(0)); })
                              << QStringList {"hovering"};
}

void FractalModelTest::signalOrder()
{
    QFETCH(ModelAction, action);
    QFETCH(QStringList, signalNames);
    // The setup first stores at(0) as the current position and then moves to at(-1) with history
    // on. This leaves exactly one back entry for the "back" row.
    m_model->setFractal(mandelbrot(), at(0));
    m_model->setColoring(defaultGradient(), Qt::black, defaultColorSettings());
    m_model->setHistoryEnabled(true);
    m_model->setPosition(at(-1));
    // Built after the setup, so the log holds only what the row's action emits.
    SignalLog log(m_model.get());
    action(*m_model);
    QCOMPARE(log.log, signalNames);
}

void FractalModelTest::unchangedValueEmitsNothing_data()
{
    QTest::addColumn<ModelAction>("action");
    QTest::newRow("type") << ModelAction([](FractalModel& m) { m.setFractalType(m.fractalType()); });
    // 1e-13 is well inside the 1e-12 relative tolerance of Position equality, e.g. zoom 2.0
    // becomes 2.0000000000002 and still counts as unchanged.
    QTest::newRow("position within tolerance") << ModelAction([](FractalModel& m) {
        Position p = m.position();
        p.zoom *= 1 + 1e-13;
        m.setPosition(p);
    });
    QTest::newRow("type and position") << ModelAction([](FractalModel& m) { m.setFractal(m.fractalType(), m.position()); });
    QTest::newRow("gradient") << ModelAction([](FractalModel& m) { m.setGradient(m.gradient()); });
    QTest::newRow("background") << ModelAction([](FractalModel& m) { m.setBackgroundColor(m.backgroundColor()); });
    QTest::newRow("colour settings") << ModelAction([](FractalModel& m) { m.setColorSettings(m.colorSettings()); });
    QTest::newRow("colouring") << ModelAction([](FractalModel& m) {
        m.setColoring(m.gradient(), m.backgroundColor(), m.colorSettings());
    });
    QTest::newRow("calculation") << ModelAction([](FractalModel& m) { m.setCalculationSettings(m.calculationSettings()); });
    QTest::newRow("render") << ModelAction([](FractalModel& m) { m.setRenderSettings(m.renderSettings()); });
    QTest::newRow("animation") << ModelAction([](FractalModel& m) { m.setAnimationSettings(m.animationSettings()); });
    QTest::newRow("view mode") << ModelAction([](FractalModel& m) { m.setViewMode(m.viewMode()); });
    // History is already on after setup, so turning it on again must not emit navigationChanged.
    QTest::newRow("history on again") << ModelAction([](FractalModel& m) { m.setHistoryEnabled(true); });
    // Nothing was tracked or hovered in setup, so clearing is a no-op and stays silent.
    QTest::newRow("clear tracking twice") << ModelAction([](FractalModel& m) { m.clearTracking(); });
    QTest::newRow("clear hovering twice") << ModelAction([](FractalModel& m) { m.clearHovering(); });
    // History was enabled last in setup, so both lists are still empty and navigating does
    // nothing.
    QTest::newRow("back without history") << ModelAction([](FractalModel& m) { m.navigateBack(); });
    QTest::newRow("forward without history") << ModelAction([](FractalModel& m) { m.navigateForward(); });
}

void FractalModelTest::unchangedValueEmitsNothing()
{
    QFETCH(ModelAction, action);
    // The setup sets every value the rows read back, so each row writes a value equal to the
    // current one.
    m_model->setFractal(mandelbrot(), Position {QPointF(0.25, 0.5), 2.0, 30});
    m_model->setColoring(defaultGradient(), Qt::black, defaultColorSettings());
    m_model->setCalculationSettings(defaultCalculationSettings());
    m_model->setRenderSettings(defaultRenderSettings());
    m_model->setViewMode(1);
    m_model->setHistoryEnabled(true);
    const int history = m_model->backHistory().size();
    SignalLog log(m_model.get());
    action(*m_model);
    QCOMPARE(log.log, QStringList());
    // Besides emitting nothing, a set with an unchanged value must not push a state onto the back
    // history.
    QCOMPARE(m_model->backHistory().size(), history);
}

void FractalModelTest::historyKeepsHundredStates()
{
    m_model->setHistoryEnabled(true);
    // Runs MaxHistory + 1 times, and each call pushes the previous state: first the starting one,
    // then at(1) … at(MaxHistory). For a cap of 100 that is 101 pushes, so the oldest, the
    // starting state, falls off.
    for (int i = 0; i <= FractalModel::MaxHistory; ++i)
        m_model->setPosition(at(i + 1));
    const QList<Bookmark> back = m_model->backHistory();
    QCOMPARE(back.size(), 100);
    // The back list runs newest first: the last push saved at(100) while at(101) became current.
    QCOMPARE(back.first().position, at(100));
    // The state before the first push (centre 0) is gone; the oldest kept is the first pushed after it.
    QCOMPARE(back.last().position, at(1));
    QVERIFY(m_model->canNavigateBack());
    QVERIFY(!m_model->canNavigateForward());
}

void FractalModelTest::backThenForwardRestores()
{
    m_model->setHistoryEnabled(true);
    // The three setters push the starting state, (mandelbrot, at(1)) and (julia, at(2)), leaving
    // (julia, at(3)) current with three back entries.
    m_model->setFractal(mandelbrot(), at(1));
    m_model->setFractal(julia(0.3), at(2));
    m_model->setPosition(at(3));
    const QList<Bookmark> back = m_model->backHistory();

    m_model->navigateBack();
    QCOMPARE(m_model->position(), at(2));
    QCOMPARE(m_model->fractalType(), julia(0.3));
    m_model->navigateBack();
    QCOMPARE(m_model->fractalType(), mandelbrot());
    // After two steps back the forward list holds (julia, at(2)) and (julia, at(3)), while one
    // entry stays behind. Each step moves a state between the lists, so the total stays three.
    QCOMPARE(m_model->forwardHistory().size(), 2);
    QCOMPARE(m_model->backHistory().size() + m_model->forwardHistory().size(), back.size());

    m_model->navigateForward();
    m_model->navigateForward();
    QCOMPARE(m_model->position(), at(3));
    // Going forward twice reverses both moves exactly, restoring the back list entry for entry and
    // emptying the forward list.
    QCOMPARE(m_model->backHistory(), back);
    QVERIFY(m_model->forwardHistory().isEmpty());
}

void FractalModelTest::newStateClearsForward()
{
    m_model->setHistoryEnabled(true);
    m_model->setPosition(at(1));
    m_model->setPosition(at(2));
    // Going back makes at(1) current and leaves at(2) in the forward list.
    m_model->navigateBack();
    QVERIFY(m_model->canNavigateForward());
    // Any new state pushes the current one, at(1), and drops the whole forward list.
    m_model->setFractalType(mandelbrot(4));
    QVERIFY(!m_model->canNavigateForward());
    QCOMPARE(m_model->backHistory().first().position, at(1));
}

void FractalModelTest::historySwitch()
{
    QSignalSpy navigation(m_model.get(), &FractalModel::navigationChanged);
    // With history off a position change pushes nothing and emits no navigationChanged.
    m_model->setPosition(at(1));
    QCOMPARE(navigation.count(), 0);
    QVERIFY(!m_model->canNavigateBack());

    m_model->setHistoryEnabled(true);
    m_model->setPosition(at(2));
    m_model->setPosition(at(3));
    m_model->navigateBack();
    // Count trace: enabling history 1, at(2) 2, at(3) 3, going back 4. Each step that changes the
    // history emits once.
    QCOMPARE(navigation.count(), 4);

    m_model->setHistoryEnabled(false);
    // Turning history off emits a fifth time and clears both lists.
    QCOMPARE(navigation.count(), 5);
    QVERIFY(m_model->backHistory().isEmpty());
    QVERIFY(m_model->forwardHistory().isEmpty());
    QVERIFY(!m_model->canNavigateBack());
}

void FractalModelTest::trackingAndHovering()
{
    FractalRenderer preview;
    // The preview renderer must be set before hovering, because hovering hands its type and
    // position to it.
    m_model->setPreviewRenderer(&preview);
    QSignalSpy tracking(m_model.get(), &FractalModel::trackingChanged);
    m_model->setTracking(at(1));
    m_model->setTracking(at(1));
    m_model->setTracking(at(2));
    // The repeated at(1) is ignored, so only the first call and the change to at(2) emit.
    QCOMPARE(tracking.count(), 2);
    QCOMPARE(m_model->trackingPosition(), at(2));
    m_model->clearTracking();
    QVERIFY(!m_model->isTracking());

    m_model->setHovering(julia(0.4), at(5));
    QVERIFY(m_model->isHovering());
    // Hovering enables the preview renderer and copies the hovered type and position into it;
    // clearHovering switches it off again.
    QVERIFY(preview.isEnabled());
    QCOMPARE(preview.fractalType(), julia(0.4));
    QCOMPARE(preview.position(), at(5));
    m_model->clearHovering();
    QVERIFY(!preview.isEnabled());
    QVERIFY(!m_model->canNavigateBack());
}

// Every row starts from phase1 0.2 and phase2 0 and adds speed × elapsed seconds, wrapped into [0,
// 1). Example rows: 0.2 + 0.5·0.1 = 0.25; phase2 -1.0·0.1 = -0.1 wraps to 0.9; 0.2 + 0.1·4.999 =
// 0.6999; 0.2 + 10·0.1 = 1.2 wraps to 0.2. Also 0.2 - 0.25 = -0.05 becomes 0.95, -0.3 becomes 0.7,
// and 1000·4.321 whole turns leave 0.2. Phase2 moves only in view mode 2. A step of 0 ms or of
// 5000 ms or more changes nothing and pushes nothing.
void FractalModelTest::animationAdvancesWithClock_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<double>("speed1");
    QTest::addColumn<double>("speed2");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<double>("phase1");
    QTest::addColumn<double>("phase2");
    QTest::addColumn<int>("pushes");
    QTest::newRow("100 ms at half a cycle") << 1 << 0.5 << 0.5 << qint64(100) << 0.25 << 0.0 << 1;
    QTest::newRow("phase 2 runs in view mode 2") << 2 << 0.5 << -1.0 << qint64(100) << 0.25 << 0.9 << 1;
    QTest::newRow("no time passed") << 1 << 0.5 << 0.0 << qint64(0) << 0.2 << 0.0 << 0;
    QTest::newRow("5000 ms is too long") << 1 << 0.5 << 0.0 << qint64(5000) << 0.2 << 0.0 << 0;
    QTest::newRow("4999 ms still counts") << 1 << 0.1 << 0.0 << qint64(4999) << 0.6999 << 0.0 << 1;
    QTest::newRow("wraps past 1") << 1 << 10.0 << 0.0 << qint64(100) << 0.2 << 0.0 << 1;
    QTest::newRow("wraps below 0") << 2 << -2.5 << -3.0 << qint64(100) << 0.95 << 0.7 << 1;
    QTest::newRow("many turns at once") << 1 << 1000.0 << 0.0 << qint64(4321) << 0.2 << 0.0 << 1;
}

void FractalModelTest::animationAdvancesWithClock()
{
    QFETCH(int, viewMode);
    QFETCH(double, speed1);
    QFETCH(double, speed2);
    QFETCH(qint64, elapsed);
    QFETCH(double, phase1);
    QFETCH(double, phase2);
    QFETCH(int, pushes);

    qint64 now = 1000;
    // The lambda captures now by reference, so each later increment moves the time the model reads
    // and no real waiting is needed.
    m_model->setAnimationClock([&now] { return now; });
    PhaseView view;
    // The view is attached to the model's main renderer, so PhaseView counts the phases the model
    // passes on.
    m_model->renderer()->setView(&view);
    m_model->setViewMode(viewMode);
    m_model->setAnimationSettings({true, true, 0.0, 0.0});
    // Start from phases 0.2 and 0 by one step of 100 ms at 2 cycles per second.
    m_model->setAnimationSettings({true, false, 2.0, 0.0});
    now += 100;
    // Calls animate by name, as its timer would; it must therefore be invokable through the
    // meta-object. At 2 cycles per second, 100 ms moves phase1 from 0 to 0.2.
    QMetaObject::invokeMethod(m_model.get(), "animate");
    QCOMPARE(m_model->animationPhases().phase1, 0.2);
    // Phase1 stays enabled, so only the speeds change and the 0.2 reached above is kept as the
    // starting point.
    m_model->setAnimationSettings({true, true, speed1, speed2});
    // Pushes from the setup steps are discarded, so the count covers only the step under test.
    view.pushes = 0;

    now += elapsed;
    QMetaObject::invokeMethod(m_model.get(), "animate");
    // Compared within 1e-9 because speed × seconds and the wrap are floating-point results; the
    // message prints the actual phase.
    QVERIFY2(qAbs(m_model->animationPhases().phase1 - phase1) < 1e-9, qPrintable(QString::number(m_model->animationPhases().phase1)));
    QVERIFY2(qAbs(m_model->animationPhases().phase2 - phase2) < 1e-9, qPrintable(QString::number(m_model->animationPhases().phase2)));
    QCOMPARE(view.pushes, pushes);
    if (pushes)
        QCOMPARE(view.last.phase1, m_model->animationPhases().phase1);
    // PhaseView lives on the stack, so it is detached before it is destroyed.
    m_model->renderer()->setView(nullptr);
}

void FractalModelTest::switchingPhaseOffResetsIt()
{
    qint64 now = 0;
    m_model->setAnimationClock([&now] { return now; });
    PhaseView view;
    m_model->renderer()->setView(&view);
    // Any phases pushed when the view was attached are ignored; counting starts here.
    view.pushes = 0;
    m_model->setAnimationSettings({true, false, 1.0, 0.0});
    now += 300;
    QMetaObject::invokeMethod(m_model.get(), "animate");
    // 300 ms at one cycle per second moves phase1 to 0.3 and pushes once.
    QCOMPARE(view.pushes, 1);
    m_model->setAnimationSettings({false, false, 1.0, 0.0});
    // Disabling phase1 resets it to 0 at once and pushes right away, with no animate step.
    QCOMPARE(m_model->animationPhases().phase1, 0.0);
    QCOMPARE(view.pushes, 2);
    QCOMPARE(view.last.phase1, 0.0);
    m_model->setAnimationSettings({false, false, 2.0, 0.0});
    // Changing the speed of a phase that is already off neither resets nor pushes again.
    QCOMPARE(view.pushes, 2);
    m_model->renderer()->setView(nullptr);
}

void FractalModelTest::animationTimerRunsOnlyWhenNeeded()
{
    // Takes the first QTimer child of the model; it runs at 50 ms and only while some enabled
    // phase can actually move.
    auto timer = m_model->findChild<QTimer*>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 50);
    QVERIFY(!timer->isActive());
    m_model->setAnimationSettings({true, false, 0.0, 0.0});
    // Phase1 is enabled but has zero speed, so nothing would move and the timer stays off.
    QVERIFY(!timer->isActive());
    m_model->setAnimationSettings({false, true, 0.0, 1.0});
    // Phase2 has a speed, but it runs only in view mode 2 and the mode has not been set to 2 yet.
    QVERIFY(!timer->isActive());
    m_model->setViewMode(2);
    QVERIFY(timer->isActive());
    m_model->setViewMode(1);
    // Leaving view mode 2 stops phase2 again, and phase1 is disabled here, so the timer stops.
    QVERIFY(!timer->isActive());
    m_model->setAnimationSettings({true, false, -0.5, 0.0});
    // A negative speed counts as movement just as a positive one does.
    QVERIFY(timer->isActive());
}

void FractalModelTest::storedDefaults()
{
    const ColorSettings colors {true, false, 0.05, 0.25};
    const CalculationSettings calculation {3.5, 0.5};
    const RenderSettings render {3, 1, 0.14, 24.0};
    // Every value set here differs from its built-in default, so all five isDefault checks below
    // start out false.
    m_model->setColors(defaultGradient(), colors);
    m_model->setCalculationSettings(calculation);
    m_model->setRenderSettings(render);
    m_model->setBackgroundColor(QColor(1, 2, 3));
    m_model->setFractalSize(QSize(320, 240));
    QVERIFY(!m_model->isDefaultColors());
    QVERIFY(!m_model->isDefaultCalculationSettings());
    QVERIFY(!m_model->isDefaultRenderSettings());
    QVERIFY(!m_model->isDefaultBackgroundColor());
    QVERIFY(!m_model->isDefaultFractalSize());

    m_model->storeColorsAsDefault();
    m_model->storeCalculationSettingsAsDefault();
    m_model->storeRenderSettingsAsDefault();
    m_model->storeBackgroundColorAsDefault();
    m_model->storeFractalSizeAsDefault();
    QVERIFY(m_model->isDefaultColors());
    QVERIFY(m_model->isDefaultCalculationSettings());
    QVERIFY(m_model->isDefaultRenderSettings());
    QVERIFY(m_model->isDefaultBackgroundColor());
    QVERIFY(m_model->isDefaultFractalSize());
    // The background is stored as a #rrggbb string, so QColor(1, 2, 3) becomes "#010203".
    QCOMPARE(settings()->value(QStringLiteral("fractal/bgColor")).toString(), QStringLiteral("#010203"));

    // A second model reads the stored size at construction. The other stored values reach it only
    // when it calls the matching reset.
    FractalModel other;
    QCOMPARE(other.fractalSize(), QSize(320, 240));
    other.resetColors();
    other.resetCalculationSettings();
    other.resetRenderSettings();
    other.resetBackgroundColor();
    QCOMPARE(other.colorSettings(), colors);
    QCOMPARE(other.gradient(), defaultGradient());
    QCOMPARE(other.calculationSettings(), calculation);
    QCOMPARE(other.renderSettings(), render);
    QCOMPARE(other.backgroundColor(), QColor(1, 2, 3));

    // A missing key takes the built-in default and stores it.
    settings()->remove(QStringLiteral("MainSettings/CalculationSettings"));
    QVERIFY(!other.isDefaultCalculationSettings());
    other.resetCalculationSettings();
    QCOMPARE(other.calculationSettings(), defaultCalculationSettings());
    QVERIFY(other.isDefaultCalculationSettings());

    other.setFractalType(mandelbrot(4));
    // resetPosition uses the default for the current type; exponent 4 gives centre (-0.2, 0), the
    // same value tst_fractalrecords expects.
    other.resetPosition();
    QCOMPARE(other.position(), (Position {QPointF(-0.2, 0), -0.45, 0}));
    QVERIFY(other.isDefaultPosition());
}

void FractalModelTest::invalidStoredBackgroundIsRepaired()
{
    // QSettings ignores a leading slash in keys, so this writes the same key that is read back
    // below.
    settings()->setValue(QStringLiteral("/fractal/bgColor"), QStringLiteral("no such colour"));
    m_model->setBackgroundColor(Qt::white);
    m_model->resetBackgroundColor();
    // A stored string that is not a colour gives black on reset, and "#000000" is written back
    // over the bad value.
    QCOMPARE(m_model->backgroundColor(), QColor(Qt::black));
    QCOMPARE(settings()->value(QStringLiteral("fractal/bgColor")).toString(), QStringLiteral("#000000"));
}

void FractalModelTest::storedValueOfOtherTypeGivesZeros()
{
    // A plain string is stored where a RenderSettings is expected.
    m_data->setValue(QStringLiteral("RenderSettings"), QStringLiteral("text"));
    m_model->setRenderSettings(defaultRenderSettings());
    m_model->resetRenderSettings();
    // Converting the string variant gives a default-constructed RenderSettings, which reset
    // adopts. Because it then equals the converted stored value, isDefault reports true.
    QCOMPARE(m_model->renderSettings(), RenderSettings());
    QVERIFY(m_model->isDefaultRenderSettings());
}

// The exponent text goes verbatim into <sup>, and the formula index picks the base term. Index 7
// matches no formula, so the base is empty, and the "%1" row shows a placeholder passes through
// unchanged.
void FractalModelTest::formulaHtml_data()
{
    QTest::addColumn<int>("formula");
    QTest::addColumn<QString>("exponent");
    QTest::addColumn<QString>("html");
    QTest::newRow("normal") << 0 << "2" << "Z<sub>n+1</sub> = Z<sub>n</sub><sup>2</sup> + C";
    QTest::newRow("conjugate")
        << 1 << "3"
        << "Z<sub>n+1</sub> = <span style=\"text-decoration:overline\">Z</span><sub>n</sub><sup>3</sup> + C";
    QTest::newRow("absolute") << 2 << "2.5"
                              << "Z<sub>n+1</sub> = (|Re(Z<sub>n</sub>)|+i|Im(Z<sub>n</sub>)|)<sup>2.5</sup> + C";
    QTest::newRow("absolute imaginary")
        << 3 << "4" << "Z<sub>n+1</sub> = (Re(Z<sub>n</sub>)+i|Im(Z<sub>n</sub>)|)<sup>4</sup> + C";
    QTest::newRow("unknown formula") << 7 << "%1" << "Z<sub>n+1</sub> = <sup>%1</sup> + C";
}

void FractalModelTest::formulaHtml()
{
    QFETCH(int, formula);
    QFETCH(QString, exponent);
    QFETCH(QString, html);
    // The int column is cast to FractalMath::Formula, so an out-of-range value like 7 can reach
    // formulaHtml.
    QCOMPARE(FractalModel::formulaHtml(FractalMath::Formula(formula), exponent), html);
}

SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, FractalModelTest)
#include "tst_fractalmodel.moc"
