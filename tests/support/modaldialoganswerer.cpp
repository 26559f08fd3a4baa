/*
 * Drives modal widgets from a single-shot timer. Each armed answer is queued, and poll runs inside
 * the modal event loop that the code under test starts. It finds the active modal widget, records
 * what the widget showed in a Seen entry, and answers it by clicking, accepting, rejecting or
 * calling back. Polls repeat every 10 ms while answers remain. A run of 500 polls without a new
 * widget records a failure and drops the remaining answers. An answer that cannot be given records
 * why and still closes the widget, so the test returns.
 */
#include "modaldialoganswerer.h"

#include <QPushButton>
#include <QApplication>
#include <QDialog>

namespace {

// How often to look for the modal widget (every 10 ms) before giving up.
constexpr int kPollInterval = 10;
// 500 polls at 10 ms give each pending answer about five seconds.
constexpr int kPollsPerAnswer = 500;

} // namespace

ModalDialogAnswerer::ModalDialogAnswerer(QObject* parent)
    : QObject(parent)
{
    // Single-shot, so poll restarts the timer itself only while answers remain, and an empty queue
    // ends the polling.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ModalDialogAnswerer::poll);
}

ModalDialogAnswerer::~ModalDialogAnswerer() = default;

void ModalDialogAnswerer::clickButton(QMessageBox::StandardButton button)
{
    arm({Answer::Click, button, {}});
}

void ModalDialogAnswerer::accept()
{
    arm({Answer::Accept, QMessageBox::NoButton, {}});
}

void ModalDialogAnswerer::reject()
{
    arm({Answer::Reject, QMessageBox::NoButton, {}});
}

void ModalDialogAnswerer::answerWith(std::function<void(QWidget*)> callback)
{
    arm({Answer::Callback, QMessageBox::NoButton, std::move(callback)});
}

bool ModalDialogAnswerer::allAnswered() const
{
    return m_answers.isEmpty() && m_failure.isEmpty();
}

const QList<ModalDialogAnswerer::Seen>& ModalDialogAnswerer::seen() const
{
    return m_seen;
}

QString ModalDialogAnswerer::failure() const
{
    return m_failure;
}

void ModalDialogAnswerer::arm(Answer answer)
{
    m_answers.enqueue(std::move(answer));
    // An active timer already serves the queue, and starting it again here would reset the poll
    // budget of the answer that is waiting; the zero delay lets the first poll run as soon as the
    // event loop turns.
    if (!m_timer.isActive()) {
        m_pollsLeft = kPollsPerAnswer;
        m_timer.start(0);
    }
}

void ModalDialogAnswerer::poll()
{
    if (m_answers.isEmpty())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    // While the widget answered last is still closing, wait for the next one.
    if (modal && modal->isVisible() && modal != m_lastAnswered) {
        const Answer next = m_answers.dequeue();
        m_lastAnswered = modal;
        answer(modal, next);
        // Closed at once: the same widget may be shown and answered again.
        if (m_lastAnswered && !m_lastAnswered->isVisible())
            m_lastAnswered = nullptr;
        m_pollsLeft = kPollsPerAnswer;
    } else if (--m_pollsLeft <= 0) {
        m_failure = QStringLiteral("no modal widget came up to be answered");
        // Clearing the queue stops the timer, and the stored failure keeps allAnswered false.
        m_answers.clear();
        return;
    }
    if (!m_answers.isEmpty())
        m_timer.start(kPollInterval);
}

void ModalDialogAnswerer::answer(QWidget* widget, const Answer& answer)
{
    Seen seen;
    seen.className = QString::fromLatin1(widget->metaObject()->className());
    seen.objectName = widget->objectName();
    seen.windowTitle = widget->windowTitle();
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box) {
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        seen.icon = box->icon();
        seen.iconPixmap = box->iconPixmap();
        seen.buttons = box->standardButtons();
        if (box->defaultButton())
            seen.defaultButton = box->standardButton(box->defaultButton());
    }
    m_seen.append(seen);

    auto* dialog = qobject_cast<QDialog*>(widget);
    switch (answer.kind) {
    case Answer::Click:
        // button() gives null for a standard button the box does not show, so a missing button
        // becomes a recorded failure.
        if (box && box->button(answer.button)) {
            box->button(answer.button)->click();
            return;
        }
        m_failure = QStringLiteral("the modal widget %1 has no button %2")
                        .arg(seen.className)
                        .arg(int(answer.button), 0, 16);
        break;
    case Answer::Accept:
        if (dialog) {
            dialog->accept();
            return;
        }
        m_failure = QStringLiteral("the modal widget %1 is no dialog to accept").arg(seen.className);
        break;
    case Answer::Reject:
        if (dialog) {
            dialog->reject();
            return;
        }
        m_failure = QStringLiteral("the modal widget %1 is no dialog to reject").arg(seen.className);
        break;
    case Answer::Callback:
        // The callback must close the widget itself: a widget left open is remembered as answered,
        // so later polls skip it and the next answer times out.
        answer.callback(widget);
        return;
    }
    // Never leave a test hanging in a modal loop nobody can end.
    if (dialog)
        dialog->reject();
    else
        widget->close();
}
