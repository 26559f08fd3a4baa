/*
 * Tests ModalDialogAnswerer, which is given its answers in advance and applies them one per modal
 * widget, in the order the widgets appear. Each test queues answers, then runs exec() or a static
 * QMessageBox call that would otherwise block. It then checks the returned results, allAnswered(),
 * failure() and the seen() records of what was shown.
 */
#include "modaldialoganswerer.h"
#include "testapplication.h"

#include <QDialog>
#include <QtTest>

// The helper other tests rely on to get through modal widgets.
class TestModalDialogAnswerer : public QObject
{
    Q_OBJECT
private slots:
    void dialogs_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accept") << true;
        QTest::newRow("reject") << false;
    }
    void dialogs()
    {
        QFETCH(bool, accept);
        ModalDialogAnswerer answerer;
        if (accept)
            answerer.accept();
        else
            answerer.reject();
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("vrn__Probe"));
        // accept and reject must give the dialog's standard result codes.
        QCOMPARE(dialog.exec(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        QCOMPARE(answerer.seen().at(0).objectName, QStringLiteral("vrn__Probe"));
    }

    void answersFollowOneAnotherInOrder()
    {
        ModalDialogAnswerer answerer;
        answerer.clickButton(QMessageBox::No);
        // A custom answer is a callback on the shown widget; done(42) makes exec return 42.
        answerer.answerWith([](QWidget* widget) { static_cast<QDialog*>(widget)->done(42); });
        const int first = QMessageBox::question(nullptr, QStringLiteral("First"), QStringLiteral("One?"));
        QDialog second;
        const int secondResult = second.exec();
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        QCOMPARE(first, int(QMessageBox::No));
        QCOMPARE(secondResult, 42);
        QCOMPARE(answerer.seen().size(), 2);
        QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("First"));
        // question() offers Yes and No by default, and seen records that set of buttons.
        QCOMPARE(answerer.seen().at(0).buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(answerer.seen().at(1).className, QStringLiteral("QDialog"));
    }

    void aDialogShownAgainIsAnsweredAgain()
    {
        ModalDialogAnswerer answerer;
        answerer.reject();
        answerer.accept();
        QDialog dialog;
        // Each exec uses up the next answer, so the same dialog shown twice is first rejected and
        // then accepted.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
    }

    void aMissingButtonIsReportedAndTheBoxStillCloses()
    {
        ModalDialogAnswerer answerer;
        answerer.clickButton(QMessageBox::Save);
        // The box has no Save button. The answerer still closes it so the call returns, but it
        // records the missing button as a failure.
        QMessageBox::information(nullptr, QString(), QStringLiteral("Only Ok here"));
        QVERIFY(!answerer.allAnswered());
        QVERIFY(answerer.failure().contains(QStringLiteral("no button")));
    }
};

SPIRELLE_TEST_MAIN(TestModalDialogAnswerer)
#include "tst_modaldialoganswerer.moc"
