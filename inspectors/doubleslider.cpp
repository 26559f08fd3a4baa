#include "doubleslider.h"

#include <cmath>
#include <limits>

DoubleSlider::DoubleSlider(QWidget* parent)
    : QSlider(parent)
{
}

DoubleSlider::~DoubleSlider() = default;

void DoubleSlider::setRange(double newMinimum, double newMaximum)
{
    minimum = newMinimum;
    maximum = newMaximum;
}

double DoubleSlider::doubleValue() const
{
    const int span = QSlider::maximum() - QSlider::minimum();
    if (span == 0)
        return minimum;
    return minimum + (maximum - minimum) * (value() - QSlider::minimum()) / span;
}

void DoubleSlider::setDoubleValue(double v)
{
    const double t = (v - minimum) / (maximum - minimum);
    const double offset = t * (QSlider::maximum() - QSlider::minimum()) + 0.5;
    // A value far outside the range (or not a number, or an empty range)
    // lands at the nearer end instead of overflowing the conversion.
    int position;
    if (std::isnan(offset))
        position = QSlider::minimum();
    else if (offset >= std::numeric_limits<int>::max() / 2)
        position = QSlider::maximum();
    else if (offset <= std::numeric_limits<int>::min() / 2)
        position = QSlider::minimum();
    else
        position = QSlider::minimum() + static_cast<int>(std::trunc(offset));
    setValue(position);
}
