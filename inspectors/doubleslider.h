#pragma once

#include <QSlider>

// A slider whose integer positions stand for a range of doubles. The double
// minimum may exceed the maximum: the slider then runs downwards.
class DoubleSlider : public QSlider
{
    Q_OBJECT
public:
    explicit DoubleSlider(QWidget* parent = nullptr);
    ~DoubleSlider() override;

    void setRange(double minimum, double maximum);
    double doubleValue() const;
    void setDoubleValue(double value);

private:
    double minimum = 0.0;
    double maximum = 1.0;
};
