#pragma once

#include <QComboBox>
#include <QSize>

class PhotoFormats;

// A combo box of the named output sizes, with the group names as greyed
// header rows that cannot be chosen. Reports the size of the chosen row.
class PhotoFormatComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PhotoFormatComboBox(QWidget* parent = nullptr);
    ~PhotoFormatComboBox() override;

    QSize currentPhotoFormat() const;
    bool isDefinedPhotoFormat(const QSize& size) const;
    void setCurrentPhotoFormat(const QSize& size);
    QSize defaultFormat() const;
    void makeDescriptionItem(int row);

signals:
    void photoFormatChanged(QSize format);

private slots:
    void formatIndexChanged(int index);

private:
    PhotoFormats* formats;
};
