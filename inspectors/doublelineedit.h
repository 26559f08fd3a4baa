#pragma once

#include <QLineEdit>

// A one-line field holding a double within a range; text and value are kept
// in step, and a new value is reported while the user types.
class DoubleLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DoubleLineEdit(QWidget* parent = nullptr);
    ~DoubleLineEdit() override;

    double value() const;
    void setValue(double v);
    void setRange(double minimum, double maximum);

signals:
    void valueChanged(double value);

private slots:
    void on_textChanged(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void changeValue(double v);
    static QString format(double v);

    double m_value = 0.0;
    double minimum = -10.0;
    double maximum = 10.0;
};
