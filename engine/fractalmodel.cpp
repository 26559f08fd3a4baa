/*
 * Holds the current fractal, coloring, settings, animation and history, and passes changes on to
 * the renderers. Each setter returns early on an equal value; otherwise it stores, forwards
 * through forEachRenderer or to the main renderer, and emits its signal. Changes of type or
 * position push the old pair onto a back history. Defaults live in ApplicationData when
 * EngineServices provides it, and every access copes with its absence. A timer advances the
 * animation phases from a replaceable clock, and save and read map the model to DocumentFile
 * contents.
 */
#include "fractalmodel.h"

#include "applicationdata.h"
#include "documentfile.h"
#include "engineservices.h"
#include "fractalrenderer.h"
#include "fuzzycompare.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QVariant>

#include <cmath>

namespace {

// The group passed to contains when initDefaultSettings checks whether a default exists.
const char MainSettingsGroup[] = "MainSettings";
const char GradientKey[] = "Gradient";
const char ColorSettingsKey[] = "ColorSettings";
const char CalculationSettingsKey[] = "CalculationSettings";
const char RenderSettingsKey[] = "RenderSettings";

// Milliseconds between animation ticks, about 20 ticks a second.
constexpr int AnimationInterval = 50;

// Null without a services instance or without application data.
ApplicationData* store()
{
    EngineServices* services = EngineServices::instance();
    return services ? services->applicationData() : nullptr;
}

// The stored default of a record; a missing key takes the built-in default
// and stores it, a value of another type gives a record of zeros.
template<typename Record>
Record storedDefault(const char* key, const Record& builtIn)
{
    ApplicationData* data = store();
    if (!data)
        return builtIn;
    // An invalid QVariant means the key has never been stored.
    const QVariant value = data->value(QLatin1String(key));
    if (!value.isValid()) {
        // Storing the built-in value makes later isDefault comparisons see it too.
        data->setValue(QLatin1String(key), QVariant::fromValue(builtIn));
        return builtIn;
    }
    return value.value<Record>();
}

// The stored value of a record without any default.
template<typename Record>
Record storedValue(const char* key)
{
    ApplicationData* data = store();
    // Without a store this gives a default-constructed record, which the isDefault checks compare
    // against.
    return data ? data->value(QLatin1String(key)).value<Record>() : Record();
}

template<typename Record>
void storeValue(const char* key, const Record& record)
{
    if (ApplicationData* data = store())
        data->setValue(QLatin1String(key), QVariant::fromValue(record));
}

// Brings a phase back into [0, 1]: whole turns are taken off (or added) at
// once; exactly 1 stays 1.
double wrapPhase(double phase)
{
    if (!std::isfinite(phase))
        return 0.0;
    // Example: 2.3 loses ceil(2.3) - 1 = 2 to become 0.3; any whole number above 1, such as 3,
    // becomes 1.
    if (phase > 1.0)
        phase -= std::ceil(phase) - 1.0;
    else if (phase < 0.0)
        phase += std::ceil(-phase);
    return qBound(0.0, phase, 1.0);
}

qint64 steadyMilliseconds()
{
    // Started on the first call; later calls return milliseconds since then from a monotonic
    // clock.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

FractalModel::FractalModel(QObject* parent)
    : QObject(parent)
    , m_clock(steadyMilliseconds)
{
    initDefaultSettings();
    ApplicationData* data = store();
    // The size is set before the renderer exists, which is fine because setFractalSize does not
    // touch it.
    setFractalSize(data ? data->defaultSize() : QSize(800, 600));
    m_renderer = new FractalRenderer(this);
    m_renderer->setModel(this);
    m_animationTimer = new QTimer(this);
    m_animationTimer->setInterval(AnimationInterval);
    // The timer is only connected here; updateAnimation starts it when some phase has to move.
    connect(m_animationTimer, &QTimer::timeout, this, &FractalModel::animate);
}

FractalModel::~FractalModel()
{
    // Stopping first keeps animate from running against a half-destroyed model.
    m_animationTimer->stop();
    // The renderer goes first, while the model it talks to is still whole.
    delete m_renderer;
    m_renderer = nullptr;
}

FractalRenderer* FractalModel::renderer() const { return m_renderer; }
FractalRenderer* FractalModel::previewRenderer() const { return m_previewRenderer; }
bool FractalModel::isRenderingEnabled() const { return m_renderingEnabled; }
FractalType FractalModel::fractalType() const { return m_fractalType; }
Position FractalModel::position() const { return m_position; }
bool FractalModel::isTracking() const { return m_tracking; }
Position FractalModel::trackingPosition() const { return m_trackingPosition; }
bool FractalModel::isHovering() const { return m_hovering; }
FractalType FractalModel::hoveringType() const { return m_hoveringType; }
Position FractalModel::hoveringPosition() const { return m_hoveringPosition; }
bool FractalModel::isHistoryEnabled() const { return m_historyEnabled; }
QList<Bookmark> FractalModel::backHistory() const { return m_backHistory; }
QList<Bookmark> FractalModel::forwardHistory() const { return m_forwardHistory; }
Gradient FractalModel::gradient() const { return m_gradient; }
QColor FractalModel::backgroundColor() const { return m_backgroundColor; }
ColorSettings FractalModel::colorSettings() const { return m_colorSettings; }
CalculationSettings FractalModel::calculationSettings() const { return m_calculationSettings; }
RenderSettings FractalModel::renderSettings() const { return m_renderSettings; }
int FractalModel::viewMode() const { return m_viewMode; }
AnimationSettings FractalModel::animationSettings() const { return m_animationSettings; }
AnimationPhases FractalModel::animationPhases() const { return m_phases; }
QSize FractalModel::fractalSize() const { return m_fractalSize; }
int FractalModel::version() const { return m_version; }

// The main renderer first, then the preview renderer if one is set; the preview pointer is read
// through data().
template<typename Call>
void FractalModel::forEachRenderer(Call call)
{
    if (m_renderer)
        call(m_renderer);
    if (m_previewRenderer)
        call(m_previewRenderer.data());
}

void FractalModel::setFractalType(const FractalType& type)
{
    if (type == m_fractalType)
        return;
    // History is pushed before the change, so navigating back returns to the previous type; only
    // the main renderer follows it.
    pushHistory();
    m_fractalType = type;
    m_renderer->setFractalType(type);
    emit fractalTypeChanged();
}

void FractalModel::setPosition(const Position& position)
{
    if (position == m_position)
        return;
    pushHistory();
    m_position = position;
    m_renderer->setPosition(position);
    emit positionChanged();
}

void FractalModel::setFractal(const FractalType& type, const Position& position)
{
    if (type == m_fractalType && position == m_position)
        return;
    // One history entry for both changes; applyFractal emits both signals even if only one value
    // changed.
    pushHistory();
    applyFractal(type, position);
}

// No equality check and no history push: the shared tail of setFractal and both navigation steps.
void FractalModel::applyFractal(const FractalType& type, const Position& position)
{
    m_fractalType = type;
    m_position = position;
    m_renderer->setFractal(type, position);
    emit fractalTypeChanged();
    emit positionChanged();
}

void FractalModel::setGradient(const Gradient& gradient)
{
    if (gradient == m_gradient)
        return;
    m_gradient = gradient;
    forEachRenderer([&](FractalRenderer* r) { r->setGradient(gradient); });
    emit gradientChanged();
}

void FractalModel::setBackgroundColor(const QColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    forEachRenderer([&](FractalRenderer* r) { r->setBackgroundColor(color); });
    emit backgroundColorChanged();
}

void FractalModel::setColorSettings(const ColorSettings& settings)
{
    if (settings == m_colorSettings)
        return;
    m_colorSettings = settings;
    forEachRenderer([&](FractalRenderer* r) { r->setColorSettings(settings); });
    emit colorMappingChanged();
}

void FractalModel::setColoring(const Gradient& gradient, const QColor& background, const ColorSettings& settings)
{
    if (gradient == m_gradient && background == m_backgroundColor && settings == m_colorSettings)
        return;
    m_gradient = gradient;
    m_backgroundColor = background;
    m_colorSettings = settings;
    // One renderer call and all three signals, even if only one of the three values changed.
    forEachRenderer([&](FractalRenderer* r) { r->setColoring(gradient, background, settings); });
    emit gradientChanged();
    emit backgroundColorChanged();
    emit colorMappingChanged();
}

void FractalModel::setColors(const Gradient& gradient, const ColorSettings& settings)
{
    setColoring(gradient, m_backgroundColor, settings);
}

void FractalModel::setCalculationSettings(const CalculationSettings& settings)
{
    if (settings == m_calculationSettings)
        return;
    m_calculationSettings = settings;
    forEachRenderer([&](FractalRenderer* r) { r->setCalculationSettings(settings); });
    emit generatorSettingsChanged();
}

void FractalModel::setRenderSettings(const RenderSettings& settings)
{
    if (settings == m_renderSettings)
        return;
    m_renderSettings = settings;
    forEachRenderer([&](FractalRenderer* r) { r->setRenderSettings(settings); });
    emit viewSettingsChanged();
}

void FractalModel::setAnimationSettings(const AnimationSettings& settings)
{
    if (settings == m_animationSettings)
        return;
    m_animationSettings = settings;
    // May zero phases that are now disabled and starts or stops the timer.
    updateAnimation();
    emit animationSettingsChanged();
}

void FractalModel::setViewMode(int mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    // Only view mode 2 lets phase 2 animate, so a mode change can start or stop the timer.
    updateAnimation();
    emit viewModeChanged();
}

void FractalModel::setFractalSize(const QSize& size)
{
    // Always emits, even for an unchanged size, and tells no renderer.
    m_fractalSize = size;
    emit fractalSizeChanged(size);
}

void FractalModel::setRenderingEnabled(bool enabled)
{
    if (enabled == m_renderingEnabled)
        return;
    m_renderingEnabled = enabled;
    // Only the main renderer is switched; the preview renderer is driven by hovering.
    m_renderer->setEnabled(enabled);
}

void FractalModel::setHistoryEnabled(bool enabled)
{
    if (enabled == m_historyEnabled)
        return;
    m_historyEnabled = enabled;
    // Any switch empties both histories, so enabling always starts with no entries.
    m_backHistory.clear();
    m_forwardHistory.clear();
    emit navigationChanged();
}

void FractalModel::setTracking(const Position& position)
{
    if (m_tracking && position == m_trackingPosition)
        return;
    // When not tracking, this emits even for the position already stored.
    m_tracking = true;
    m_trackingPosition = position;
    emit trackingChanged();
}

void FractalModel::clearTracking()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    emit trackingChanged();
}

void FractalModel::setHovering(const FractalType& type, const Position& position)
{
    if (m_hovering && type == m_hoveringType && position == m_hoveringPosition)
        return;
    m_hovering = true;
    m_hoveringType = type;
    m_hoveringPosition = position;
    // Without a preview renderer only the hover state changes and the signal fires.
    if (m_previewRenderer) {
        m_previewRenderer->setFractal(type, position);
        m_previewRenderer->setEnabled(true);
    }
    emit hoveringChanged();
}

void FractalModel::clearHovering()
{
    if (!m_hovering)
        return;
    m_hovering = false;
    if (m_previewRenderer)
        m_previewRenderer->setEnabled(false);
    emit hoveringChanged();
}

void FractalModel::setPreviewRenderer(FractalRenderer* renderer)
{
    // Pushes no settings and emits nothing; the preview receives coloring and settings only when a
    // later setter forwards them.
    m_previewRenderer = renderer;
}

void FractalModel::pushHistory()
{
    if (!m_historyEnabled)
        return;
    // Newest entry first; once the list exceeds MaxHistory the oldest entries are dropped, and any
    // new step discards the forward list.
    m_backHistory.prepend(Bookmark {m_fractalType, m_position});
    while (m_backHistory.size() > MaxHistory)
        m_backHistory.removeLast();
    m_forwardHistory.clear();
    emit navigationChanged();
}

bool FractalModel::canNavigateBack() const
{
    return m_historyEnabled && !m_backHistory.isEmpty();
}

bool FractalModel::canNavigateForward() const
{
    return m_historyEnabled && !m_forwardHistory.isEmpty();
}

void FractalModel::navigateBack()
{
    if (!canNavigateBack())
        return;
    const Bookmark entry = m_backHistory.takeFirst();
    // The current pair moves to the other list, and applyFractal skips pushHistory so that the
    // lists stay as arranged; navigationChanged is emitted before the fractal signals.
    m_forwardHistory.prepend(Bookmark {m_fractalType, m_position});
    emit navigationChanged();
    applyFractal(entry.fractalType, entry.position);
}

void FractalModel::navigateForward()
{
    if (!canNavigateForward())
        return;
    const Bookmark entry = m_forwardHistory.takeFirst();
    m_backHistory.prepend(Bookmark {m_fractalType, m_position});
    emit navigationChanged();
    applyFractal(entry.fractalType, entry.position);
}

void FractalModel::initDefaultSettings()
{
    // Shared by every model, so the defaults are written once per process; it is set only after a
    // store is found, so a call without a store is retried later.
    static bool done = false;
    if (done)
        return;
    ApplicationData* data = store();
    if (!data)
        return;
    done = true;
    const QString group = QLatin1String(MainSettingsGroup);
    // Only missing keys receive the built-in default, so stored user defaults survive.
    if (!data->contains(QLatin1String(GradientKey), group))
        storeValue(GradientKey, defaultGradient());
    if (!data->contains(QLatin1String(ColorSettingsKey), group))
        storeValue(ColorSettingsKey, defaultColorSettings());
    if (!data->contains(QLatin1String(CalculationSettingsKey), group))
        storeValue(CalculationSettingsKey, defaultCalculationSettings());
    if (!data->contains(QLatin1String(RenderSettingsKey), group))
        storeValue(RenderSettingsKey, defaultRenderSettings());
}

void FractalModel::resetPosition()
{
    // Goes through setPosition, so the reset is recorded in history.
    setPosition(defaultPosition(m_fractalType));
}

bool FractalModel::isDefaultPosition() const
{
    return m_position == defaultPosition(m_fractalType);
}

void FractalModel::resetColors()
{
    // Both are read before either is applied, so setColors makes one renderer call.
    const Gradient gradient = storedDefault(GradientKey, defaultGradient());
    const ColorSettings settings = storedDefault(ColorSettingsKey, defaultColorSettings());
    setColors(gradient, settings);
}

bool FractalModel::isDefaultColors() const
{
    return storedValue<Gradient>(GradientKey) == m_gradient
        && storedValue<ColorSettings>(ColorSettingsKey) == m_colorSettings;
}

void FractalModel::storeColorsAsDefault()
{
    storeValue(GradientKey, m_gradient);
    storeValue(ColorSettingsKey, m_colorSettings);
}

void FractalModel::resetCalculationSettings()
{
    setCalculationSettings(storedDefault(CalculationSettingsKey, defaultCalculationSettings()));
}

bool FractalModel::isDefaultCalculationSettings() const
{
    return storedValue<CalculationSettings>(CalculationSettingsKey) == m_calculationSettings;
}

void FractalModel::storeCalculationSettingsAsDefault()
{
    storeValue(CalculationSettingsKey, m_calculationSettings);
}

void FractalModel::resetRenderSettings()
{
    setRenderSettings(storedDefault(RenderSettingsKey, defaultRenderSettings()));
}

bool FractalModel::isDefaultRenderSettings() const
{
    return storedValue<RenderSettings>(RenderSettingsKey) == m_renderSettings;
}

void FractalModel::storeRenderSettingsAsDefault()
{
    storeValue(RenderSettingsKey, m_renderSettings);
}

void FractalModel::resetBackgroundColor()
{
    ApplicationData* data = store();
    QColor color = data ? data->backgroundColor() : QColor(Qt::black);
    // data is never null here, because the black fallback is valid; only an invalid stored color
    // is replaced by black and stored.
    if (!color.isValid()) {
        color = Qt::black;
        data->setBackgroundColor(color);
    }
    setBackgroundColor(color);
}

bool FractalModel::isDefaultBackgroundColor() const
{
    ApplicationData* data = store();
    // Without a store nothing counts as the default.
    return data && data->backgroundColor() == m_backgroundColor;
}

void FractalModel::storeBackgroundColorAsDefault()
{
    if (ApplicationData* data = store())
        data->setBackgroundColor(m_backgroundColor);
}

void FractalModel::resetFractalSize()
{
    ApplicationData* data = store();
    setFractalSize(data ? data->defaultSize() : QSize(800, 600));
}

bool FractalModel::isDefaultFractalSize() const
{
    ApplicationData* data = store();
    return data && data->defaultSize() == m_fractalSize;
}

void FractalModel::storeFractalSizeAsDefault()
{
    if (ApplicationData* data = store())
        data->setDefaultSize(m_fractalSize);
}

void FractalModel::updateAnimation()
{
    const AnimationPhases before = m_phases;
    if (!m_animationSettings.phase1Enabled)
        m_phases.phase1 = 0.0;
    if (!m_animationSettings.phase2Enabled)
        m_phases.phase2 = 0.0;
    // Renderers are told only when zeroing actually changed a phase.
    if (!fuzzyCompare(before.phase1, m_phases.phase1) || !fuzzyCompare(before.phase2, m_phases.phase2)) {
        const AnimationPhases phases = m_phases;
        forEachRenderer([&](FractalRenderer* r) { r->setAnimationPhases(phases); });
    }
    const bool running = (m_animationSettings.phase1Enabled && m_animationSettings.phase1Speed != 0.0)
        || (m_viewMode == 2 && m_animationSettings.phase2Enabled && m_animationSettings.phase2Speed != 0.0);
    if (running && !m_animationTimer->isActive()) {
        // Restarting the clock before the first tick makes its elapsed time count from now, not
        // from the last stop.
        restartAnimationClock();
        m_animationTimer->start();
    } else if (!running && m_animationTimer->isActive()) {
        m_animationTimer->stop();
    }
}

void FractalModel::animate()
{
    const qint64 now = m_clock();
    // The start point always advances, so a skipped tick never carries its time into the next one.
    const qint64 elapsed = now - m_clockStart;
    m_clockStart = now;
    // Ticks under 1 ms or from 5 s up, such as after a stall, move nothing; example: speed 0.5 at
    // 50 ms adds 0.025.
    if (elapsed < 1 || elapsed > 4999)
        return;
    const double seconds = elapsed * 0.001;
    if (m_animationSettings.phase1Enabled)
        m_phases.phase1 = wrapPhase(m_phases.phase1 + seconds * m_animationSettings.phase1Speed);
    if (m_viewMode == 2 && m_animationSettings.phase2Enabled)
        m_phases.phase2 = wrapPhase(m_phases.phase2 + seconds * m_animationSettings.phase2Speed);
    const AnimationPhases phases = m_phases;
    // Sent on every tick, even when neither phase moved.
    forEachRenderer([&](FractalRenderer* r) { r->setAnimationPhases(phases); });
}

void FractalModel::setAnimationClock(const Clock& clock)
{
    m_clock = clock;
    // The next tick measures from the new clock, not from a reading of the old one.
    restartAnimationClock();
}

void FractalModel::restartAnimationClock()
{
    m_clockStart = m_clock();
}

bool FractalModel::save(QIODevice* device, int format)
{
    DocumentContents contents;
    // A negative format keeps the document's version, 1 selects the obsolete version, and anything
    // else selects the current one.
    contents.version = format < 0 ? m_version
                                  : (format == 1 ? DocumentFile::ObsoleteVersion : DocumentFile::CurrentVersion);
    contents.animationSettings = m_animationSettings;
    contents.phases = m_phases;
    contents.colorSettings = m_colorSettings;
    contents.gradient = m_gradient;
    contents.position = m_position;
    contents.fractalType = m_fractalType;
    contents.fractalSize = m_fractalSize;
    // The background color and the calculation and render settings are not written into these
    // contents.
    if (!DocumentFile::write(device, contents))
        return false;
    // The version changes only after a successful write.
    m_version = contents.version;
    return true;
}

bool FractalModel::read(QIODevice* device)
{
    DocumentContents contents;
    // On failure the model is left untouched.
    if (!DocumentFile::read(device, contents))
        return false;
    // Settings first, since this may zero disabled phases before the document's own phases replace
    // them.
    setAnimationSettings(contents.animationSettings);
    const AnimationPhases before = m_phases;
    m_phases = contents.phases;
    // The view shows the document's phases, also those of a paused animation.
    if (!fuzzyCompare(before.phase1, m_phases.phase1) || !fuzzyCompare(before.phase2, m_phases.phase2)) {
        const AnimationPhases phases = m_phases;
        forEachRenderer([&](FractalRenderer* r) { r->setAnimationPhases(phases); });
    }
    setColorSettings(contents.colorSettings);
    setGradient(contents.gradient);
    // Goes through setFractal, so opening a document pushes the previous fractal onto the history.
    setFractal(contents.fractalType, contents.position);
    setFractalSize(contents.fractalSize);
    // A second pass zeroes phases that the document has disabled and starts or stops the timer.
    updateAnimation();
    m_version = contents.version;
    return true;
}

bool FractalModel::isObsoleteFormat(int format) const
{
    // Formats below 2 are obsolete; a negative format asks about the current document.
    return (format < 0 ? formatOf() : format) < 2;
}

int FractalModel::formatOf() const
{
    // Example: version 250 gives format 2.
    return m_version / 100;
}

QString FractalModel::formulaHtml(FractalMath::Formula formula, const QString& exponent)
{
    QString term;
    switch (formula) {
    case FractalMath::Normal:
        term = QStringLiteral("Z<sub>n</sub>");
        break;
    case FractalMath::Conjugate:
        term = QStringLiteral("<span style=\"text-decoration:overline\">Z</span><sub>n</sub>");
        break;
    case FractalMath::Absolute:
        term = QStringLiteral("(|Re(Z<sub>n</sub>)|+i|Im(Z<sub>n</sub>)|)");
        break;
    case FractalMath::AbsoluteImaginary:
        term = QStringLiteral("(Re(Z<sub>n</sub>)+i|Im(Z<sub>n</sub>)|)");
        break;
    }
    // The exponent text is inserted as given, and a formula outside the enum leaves the term
    // empty.
    return QStringLiteral("Z<sub>n+1</sub> = %1<sup>%2</sup> + C").arg(term, exponent);
}
