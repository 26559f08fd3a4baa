/*
 * Keeps a cached double and the widget's text in step. While the user types, valid in-range text
 * updates the value at once. On focus-out, out-of-range text is clamped and the text is rewritten
 * from the value. setValue and setRange clamp first and then rewrite the text. changeValue is the
 * single place that emits valueChanged.
 */
#include "doublelineedit.h"

#include <QDoubleValidator>

DoubleLineEdit::DoubleLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new QDoubleValidator(this));
    connect(this, SIGNAL(textChanged(QString)), this, SLOT(on_textChanged(QString)));
}

DoubleLineEdit::~DoubleLineEdit() = default;

double DoubleLineEdit::value() const
{
    return m_value;
}

QString DoubleLineEdit::format(double v)
{
    return QString::number(v, 'g', 14);
}

void DoubleLineEdit::changeValue(double v)
{
    // Exact equality stops a repeated value from emitting valueChanged a second time.
    if (v == m_value)
        return;
    m_value = v;
    emit valueChanged(m_value);
}

void DoubleLineEdit::setValue(double v)
{
    // Worked example: with range [-10, 10], setValue(25) becomes 10 before it is compared or
    // shown.
    if (v >= maximum)
        v = maximum;
    if (v <= minimum)
        v = minimum;
    // The empty-text test lets the first setValue(0) still write "0" into an empty field.
    if (v == m_value && !text().isEmpty())
        return;
    changeValue(v);
    setText(format(m_value));
}

void DoubleLineEdit::setRange(double newMinimum, double newMaximum)
{
    minimum = newMinimum;
    maximum = newMaximum;
    // The current value is clamped again into the new range, and the text is rewritten.
    setValue(m_value);
}

void DoubleLineEdit::on_textChanged(const QString& text)
{
    if (!hasAcceptableInput())
        return;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Typed numbers outside the range are ignored here and only pulled to the nearer end on
    // focus-out.
    if (ok && minimum <= number && number <= maximum)
        changeValue(number);
}

void DoubleLineEdit::focusOutEvent(QFocusEvent* event)
{
    if (!isReadOnly()) {
        if (hasAcceptableInput()) {
            bool ok = false;
            const double number = text().toDouble(&ok);
            if (ok && number < minimum)
                changeValue(minimum);
            else if (ok && number > maximum)
                changeValue(maximum);
        }
        // The text is rewritten from the stored value even when the typed text was not acceptable,
        // which drops partial input.
        setText(format(m_value));
    }
    QLineEdit::focusOutEvent(event);
}
