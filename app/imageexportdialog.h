#pragma once

#include "calculationsettings.h"
#include "rendersettings.h"
#include "styleddialog.h"

#include <QSize>

namespace Ui {
class ImageExportDialog;
}

// Asks for the pixel size and the quality of an exported image, starting from
// the user's last choices (or the document's values the first time).
class ImageExportDialog : public StyledDialog
{
    Q_OBJECT
public:
    explicit ImageExportDialog(QWidget* parent = nullptr);
    ~ImageExportDialog() override;

    void loadSettings(const QSize& size, const CalculationSettings& generator, const RenderSettings& view);
    void accept() override;

    QSize imageSize() const;
    CalculationSettings generatorSettings() const;
    RenderSettings viewSettings() const;

private slots:
    void on_sizeComboBox_photoFormatChanged(QSize photoSize);
    void on_spinWidth_valueChanged(int value);
    void on_spinHeight_valueChanged(int value);

private:
    Ui::ImageExportDialog* ui;
    QSize size = QSize(-1, -1);
    CalculationSettings generator;
    RenderSettings view;
};
