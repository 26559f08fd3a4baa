#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;
class QWidget;

// Answers the modal widgets a test provokes. Arm it before the modal call with
// one answer per widget expected, in order; once the modal widget is up (a
// zero-delay timer, then polling briefly until it appears) it takes the next
// answer: clicks a standard button of a QMessageBox, accepts or rejects a
// QDialog, or hands the widget to a callback that must close it.
//
//     ModalDialogAnswerer answerer;
//     answerer.clickButton(QMessageBox::Discard);
//     const int result = codeThatAsks();
//     QVERIFY(answerer.allAnswered());
//     QCOMPARE(answerer.seen().at(0).text, expectedText);
class ModalDialogAnswerer : public QObject
{
    Q_OBJECT
public:
    // What a modal widget showed when it was answered.
    struct Seen
    {
        QString className;
        QString objectName;
        QString windowTitle;
        // For a QMessageBox:
        QString text;
        QString informativeText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QPixmap iconPixmap;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    explicit ModalDialogAnswerer(QObject* parent = nullptr);
    ~ModalDialogAnswerer() override;

    // Clicks this standard button of the next modal QMessageBox.
    void clickButton(QMessageBox::StandardButton button);
    // Accepts or rejects the next modal QDialog (a QMessageBox too).
    void accept();
    void reject();
    // Hands the next modal widget to the callback, which must close it.
    void answerWith(std::function<void(QWidget*)> callback);

    // True once every armed answer has been given.
    bool allAnswered() const;
    // The modal widgets answered so far, in order.
    const QList<Seen>& seen() const;
    // Why an answer could not be given (no modal widget came up, a button
    // the box lacked, a widget of the wrong kind); empty when all went well.
    QString failure() const;

private:
    struct Answer
    {
        enum Kind { Click, Accept, Reject, Callback } kind;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        std::function<void(QWidget*)> callback;
    };

    void arm(Answer answer);
    void poll();
    void answer(QWidget* widget, const Answer& answer);

    QQueue<Answer> m_answers;
    QList<Seen> m_seen;
    QString m_failure;
    QTimer m_timer;
    int m_pollsLeft = 0;
    QPointer<QWidget> m_lastAnswered;
};
