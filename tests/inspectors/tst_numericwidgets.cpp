/*
 * Tests DoubleLineEdit and DoubleSlider. By these tests the line edit defaults to a range of -10
 * to 10, shows at most fourteen significant digits and emits valueChanged on real changes. Typed
 * text becomes the value only while it is in range, and focus-out clamps it or restores the last
 * value. The slider maps its integer positions linearly onto a double range that may run
 * downwards, and it clamps input that falls outside that range.
 */
#include "doublelineedit.h"
#include "doubleslider.h"
#include "testapplication.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QtTest>

class TestNumericWidgets : public QObject
{
    Q_OBJECT
private:
    // The focus-out is sent directly, because a field that is never shown has no real focus to
    // lose.
    static void loseFocus(QLineEdit& field)
    {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&field, &event);
    }

private slots:
    void newFieldIsEmptyAndZeroShowsSilently()
    {
        DoubleLineEdit field;
        QVERIFY(field.text().isEmpty());
        QSignalSpy spy(&field, SIGNAL(valueChanged(double)));
        // Zero equals the initial value, so nothing is emitted, yet the field now shows 0.
        field.setValue(0.0);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(field.text(), QStringLiteral("0"));
    }

    void setValueClampsAndFormats_data()
    {
        QTest::addColumn<double>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("above") << 25.0 << "10" << 10.0;
        QTest::newRow("below") << -25.0 << "-10" << -10.0;
        QTest::newRow("half") << 0.5 << "0.5" << 0.5;
        QTest::newRow("tiny") << 0.00001 << "1e-05" << 0.00001;
        // With fourteen significant digits, 1/3 shows as 0.33333333333333.
        QTest::newRow("fourteen digits") << 1.0 / 3.0 << "0.33333333333333" << 0.33333333333333;
    }
    void setValueClampsAndFormats()
    {
        QFETCH(double, input);
        QFETCH(QString, text);
        QFETCH(double, value);
        DoubleLineEdit field;
        QSignalSpy spy(&field, SIGNAL(valueChanged(double)));
        field.setValue(input);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.value(), value);
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.last().at(0).toDouble(), value);
    }

    void typingOutOfRangeWaitsForFocusOut()
    {
        DoubleLineEdit field;
        field.setValue(3.0);
        field.clear();
        QSignalSpy spy(&field, SIGNAL(valueChanged(double)));
        // In-range input takes effect at once and emits.
        QTest::keyClicks(&field, QStringLiteral("1"));
        QCOMPARE(field.value(), 1.0);
        QCOMPARE(spy.size(), 1);
        // 12 is above 10, so the value stays 1 while typing; focus-out then clamps it to 10 and
        // emits a second time.
        QTest::keyClicks(&field, QStringLiteral("2"));
        QCOMPARE(field.value(), 1.0);
        QCOMPARE(field.text(), QStringLiteral("12"));
        loseFocus(field);
        QCOMPARE(field.value(), 10.0);
        QCOMPARE(field.text(), QStringLiteral("10"));
        QCOMPARE(spy.size(), 2);
    }

    void incompleteEntryIsReplacedOnFocusOut()
    {
        DoubleLineEdit field;
        field.setValue(2.5);
        field.clear();
        // A lone minus sign is not a number, so focus-out puts back the text of the last value,
        // 2.5.
        QTest::keyClicks(&field, QStringLiteral("-"));
        QCOMPARE(field.value(), 2.5);
        loseFocus(field);
        QCOMPARE(field.text(), QStringLiteral("2.5"));
    }

    void readOnlyFieldKeepsItsText()
    {
        DoubleLineEdit field;
        field.setValue(1.0);
        // A read-only field skips the focus-out correction.
        field.setReadOnly(true);
        field.setText(QStringLiteral("-"));
        loseFocus(field);
        QCOMPARE(field.text(), QStringLiteral("-"));
    }

    void sliderMapsPositionsToDoubles_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("input");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("value");
        // Over positions 0 to 100 mapped to 3.0 down to 0.0, (0.9 - 3) / (0 - 3) = 0.7, so 0.9
        // sits at position 70.
        QTest::newRow("falling detail range") << 3.0 << 0.0 << 0.9 << 70 << 0.9;
        // 0.95 works out to 68.3 and becomes position 68, which maps back to 3 - 0.68 * 3 = 0.96.
        QTest::newRow("falling between positions") << 3.0 << 0.0 << 0.95 << 68 << 0.96;
        QTest::newRow("depth range") << 1.5 << 3.5 << 2.5 << 50 << 2.5;
        QTest::newRow("below the range") << 1.5 << 3.5 << -100.0 << 0 << 1.5;
        QTest::newRow("above the range") << 1.5 << 3.5 << 100.0 << 100 << 3.5;
        QTest::newRow("far outside the range") << 0.0 << 1.0 << 1e300 << 100 << 1.0;
        // NaN lands on position 0, which reads back as the minimum 0.0.
        QTest::newRow("not a number") << 0.0 << 1.0 << qQNaN() << 0 << 0.0;
    }
    void sliderMapsPositionsToDoubles()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, input);
        QFETCH(int, position);
        QFETCH(double, value);
        DoubleSlider slider;
        // The base-class call sets the integer position range before the double range is applied.
        slider.QSlider::setRange(0, 100);
        slider.setRange(minimum, maximum);
        slider.setDoubleValue(input);
        QCOMPARE(slider.value(), position);
        QVERIFY(qAbs(slider.doubleValue() - value) < 1e-12);
    }

    void sliderRangeChangeKeepsPositionSilently()
    {
        DoubleSlider slider;
        slider.QSlider::setRange(0, 100);
        slider.setValue(30);
        QSignalSpy spy(&slider, SIGNAL(valueChanged(int)));
        // Changing the double range keeps position 30 and emits nothing; 30 out of 100 over 10 to
        // 20 reads as 13.
        slider.setRange(10.0, 20.0);
        QCOMPARE(slider.value(), 30);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(slider.doubleValue(), 13.0);
    }
};

SPIRELLE_TEST_MAIN(TestNumericWidgets)
#include "tst_numericwidgets.moc"
