/*
 * Keeps the export size, the calculation settings and the render settings in step with the
 * dialog's controls and the settings store. loadSettings() takes each value from its stored key,
 * or from the caller when the key is absent, and pushes it into the size combo box, spin boxes,
 * sliders and antialiasing radios. accept() reads the controls back, stores all three values and
 * closes the dialog. The combo box and the spin boxes update each other; signals on the side being
 * written are blocked, so neither change echoes back. The getters return the values as last loaded
 * or accepted.
 */
#include "imageexportdialog.h"
#include "ui_imageexportdialog.h"

#include "applicationdata.h"
#include "engineservices.h"

#include <QSettings>

namespace {

// The three keys that accept() writes and loadSettings() reads.
const char* sizeKey = "export/size";
const char* generatorKey = "export/generator";
const char* viewKey = "export/view";

QSettings* settingsStore()
{
    return EngineServices::instance()->applicationData()->settings();
}

// A stored value of the given type, the fallback when the key is absent, and
// a zeroed value when what is stored cannot be converted.
template <typename T>
T storedOr(const char* key, const T& fallback)
{
    // The QVariant is invalid only when the key is absent from the store.
    const QVariant stored = settingsStore()->value(QLatin1String(key));
    if (!stored.isValid())
        return fallback;
    if (!stored.canConvert<T>())
        return T();
    return stored.value<T>();
}

} // namespace

ImageExportDialog::ImageExportDialog(QWidget* parent)
    : StyledDialog(parent)
    , ui(new Ui::ImageExportDialog)
{
    setProperty("styleable", true);
    ui->setupUi(this);
    ui->sliderDepth->setRange(1.5, 3.5);
    ui->sliderDetail->setRange(3.0, 0.0);
}

ImageExportDialog::~ImageExportDialog()
{
    delete ui;
}

void ImageExportDialog::loadSettings(const QSize& givenSize, const CalculationSettings& givenGenerator,
                                     const RenderSettings& givenView)
{
    size = storedOr<QSize>(sizeKey, givenSize);
    generator = storedOr<CalculationSettings>(generatorKey, givenGenerator);
    view = storedOr<RenderSettings>(viewKey, givenView);

    // Called directly so the spin boxes show the loaded size. With the default (-1, -1) or a (0,
    // 0) size, it instead enables them only when the combo box is on index 0.
    on_sizeComboBox_photoFormatChanged(size);
    ui->sizeComboBox->setCurrentPhotoFormat(size);
    ui->sliderDepth->setDoubleValue(generator.depth);
    ui->sliderDetail->setDoubleValue(generator.detail);
    // Any other antialiasing value leaves the radios as the form set them.
    switch (view.antialiasing) {
    case RenderSettings::None:
        ui->radioAANone->setChecked(true);
        break;
    case RenderSettings::Low:
        ui->radioAALow->setChecked(true);
        break;
    case RenderSettings::Medium:
        ui->radioAAMedium->setChecked(true);
        break;
    case RenderSettings::High:
        ui->radioAAHigh->setChecked(true);
        break;
    default:
        break;
    }
}

void ImageExportDialog::accept()
{
    QSettings* settings = settingsStore();
    // The size comes from the spin boxes, not from the combo box.
    size = QSize(ui->spinWidth->value(), ui->spinHeight->value());
    settings->setValue(QLatin1String(sizeKey), size);

    generator.depth = ui->sliderDepth->doubleValue();
    generator.detail = ui->sliderDetail->doubleValue();
    settings->setValue(QLatin1String(generatorKey), QVariant::fromValue(generator));

    // The highest checked level wins; when no radio is checked, None is used.
    if (ui->radioAAHigh->isChecked())
        view.antialiasing = RenderSettings::High;
    else if (ui->radioAAMedium->isChecked())
        view.antialiasing = RenderSettings::Medium;
    else if (ui->radioAALow->isChecked())
        view.antialiasing = RenderSettings::Low;
    else
        view.antialiasing = RenderSettings::None;
    settings->setValue(QLatin1String(viewKey), QVariant::fromValue(view));

    StyledDialog::accept();
}

QSize ImageExportDialog::imageSize() const
{
    return size;
}

CalculationSettings ImageExportDialog::generatorSettings() const
{
    return generator;
}

RenderSettings ImageExportDialog::viewSettings() const
{
    return view;
}

void ImageExportDialog::on_sizeComboBox_photoFormatChanged(QSize photoSize)
{
    // A usable size has both sides at 0 or more and is not (0, 0). For example, (1920, 1080) fills
    // the spin boxes, while (0, 0) or (-1, -1) goes to the else branch.
    if (photoSize.width() >= 0 && photoSize.height() >= 0 && !photoSize.isNull()) {
        ui->spinWidth->setEnabled(true);
        ui->spinHeight->setEnabled(true);
        // blockSignals() returns the previous state, which is restored afterwards. The spin-box
        // handlers therefore do not run and reselect a combo entry halfway through the update.
        const bool widthBlocked = ui->spinWidth->blockSignals(true);
        const bool heightBlocked = ui->spinHeight->blockSignals(true);
        ui->spinWidth->setValue(photoSize.width());
        ui->spinHeight->setValue(photoSize.height());
        ui->spinWidth->blockSignals(widthBlocked);
        ui->spinHeight->blockSignals(heightBlocked);
    } else {
        // Index 0 is treated as the free-size entry: only there can a size be typed by hand.
        const bool custom = ui->sizeComboBox->currentIndex() == 0;
        ui->spinWidth->setEnabled(custom);
        ui->spinHeight->setEnabled(custom);
    }
}

void ImageExportDialog::on_spinWidth_valueChanged(int value)
{
    // Blocked so that selecting the matching photo format does not run the combo handler and
    // overwrite the spin boxes again.
    const bool blocked = ui->sizeComboBox->blockSignals(true);
    ui->sizeComboBox->setCurrentPhotoFormat(QSize(value, ui->spinHeight->value()));
    ui->sizeComboBox->blockSignals(blocked);
}

void ImageExportDialog::on_spinHeight_valueChanged(int value)
{
    const bool blocked = ui->sizeComboBox->blockSignals(true);
    ui->sizeComboBox->setCurrentPhotoFormat(QSize(ui->spinWidth->value(), value));
    ui->sizeComboBox->blockSignals(blocked);
}
