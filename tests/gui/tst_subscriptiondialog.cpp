/*
 * Tests the newsletter subscription dialog end to end, with the subscription service URL pointed
 * at a local HTTP server. init clears the stored settings and writes the server's URL under the
 * service URL key, so every submission reaches the server and the subscribed flag starts out
 * absent. A ModalDialogAnswerer is set up before each click to answer the message boxes the dialog
 * opens, and the boxes it records are checked afterwards. The tests cover when subscribing is
 * enabled, success and failure replies, cancelling, the static showDialog entry point, and the two
 * looks chosen by the constructor's second argument.
 */
#include "subscriptiondialog.h"

#include "loopbackhttpserver.h"
#include "modaldialoganswerer.h"
#include "subscriptionservice.h"
#include "testapplication.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using vrn::SubscriptionDialog;

namespace {

// The test application owns the settings object the dialog reads and writes.
QSettings* settings()
{
    return static_cast<TestApplication*>(qApp)->settings();
}

// Widgets are looked up by object name, so these names must match the ones the dialog sets.
QPushButton* button(const SubscriptionDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

QLineEdit* edit(const SubscriptionDialog& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

} // namespace

class TestSubscriptionDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void subscribeNeedsAnAddress_data();
    void subscribeNeedsAnAddress();
    void successStoresFlagAndCloses_data();
    void successStoresFlagAndCloses();
    void failureShowsErrorAndStoresNothing();
    void laterStoresNothing();
    void showDialogRespectsStoredFlag_data();
    void showDialogRespectsStoredFlag();
    void titleBarDropsFormSheet();

private:
    LoopbackHttpServer* m_server = nullptr;
};

void TestSubscriptionDialog::init()
{
    // Settings are cleared before each test so a subscribed flag from an earlier test cannot leak
    // in.
    static_cast<TestApplication*>(qApp)->clearSettings();
    delete m_server;
    m_server = new LoopbackHttpServer(this);
    QVERIFY(m_server->listen());
    settings()->setValue(QLatin1String(vrn::SubscriptionService::ServiceUrlKey),
                         m_server->url("/vrnServices/subscribe.php").toString());
}

void TestSubscriptionDialog::subscribeNeedsAnAddress_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("enabled");
    // Input made only of blanks keeps the button disabled; blanks around a real address do not.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks only") << "   \t" << false;
    QTest::newRow("address") << "ana@example.org" << true;
    QTest::newRow("address with blanks") << "  ana@example.org " << true;
}

void TestSubscriptionDialog::subscribeNeedsAnAddress()
{
    QFETCH(QString, email);
    QFETCH(bool, enabled);
    SubscriptionDialog dialog;
    QVERIFY(!button(dialog, "subscribeButton")->isEnabled());
    edit(dialog, "emailEdit")->setText(email);
    QCOMPARE(button(dialog, "subscribeButton")->isEnabled(), enabled);
}

void TestSubscriptionDialog::successStoresFlagAndCloses_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("box answered with Ok") << false;
    QTest::newRow("box closed by its close button") << true;
}

void TestSubscriptionDialog::successStoresFlagAndCloses()
{
    QFETCH(bool, closeBox);
    // The true argument selects the variant with a custom title bar.
    SubscriptionDialog dialog(nullptr, true);
    dialog.show();
    edit(dialog, "emailEdit")->setText("  ana+news@example.org ");
    edit(dialog, "nameEdit")->setText(" Ana Lind ");

    ModalDialogAnswerer answerer;
    // Closing the box instead of pressing Ok must count as success in the same way.
    if (closeBox)
        answerer.answerWith([](QWidget* box) { box->close(); });
    else
        answerer.clickButton(QMessageBox::Ok);
    // The click sends the request, and QTRY_VERIFY keeps the event loop running until the reply
    // arrives and the box is answered.
    button(dialog, "subscribeButton")->click();
    QTRY_VERIFY(answerer.allAnswered());
    QVERIFY2(answerer.failure().isEmpty(), qPrintable(answerer.failure()));

    QCOMPARE(answerer.seen().at(0).text, QStringLiteral("You have successfully subscribed to the Newsletter."));
    QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("Newsletter"));
    QVERIFY(!answerer.seen().at(0).iconPixmap.isNull());
    // A successful subscription stores /general/HasSubscribed and accepts the dialog, which hides
    // it.
    QCOMPARE(settings()->value("/general/HasSubscribed").toBool(), true);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());

    const QByteArray body = m_server->lastRequest().body;
    // Name and email arrive trimmed and percent-encoded, with + as %2B and @ as %40, in this
    // order; the trailing & allows further fields after them.
    QVERIFY(body.startsWith("name=Ana%20Lind&email=ana%2Bnews%40example.org&"));
}

void TestSubscriptionDialog::failureShowsErrorAndStoresNothing()
{
    // A 500 status makes the submission fail.
    m_server->setDefaultReply(LoopbackHttpReply::withStatus(500));
    SubscriptionDialog dialog;
    dialog.show();
    edit(dialog, "emailEdit")->setText("ana@example.org");

    ModalDialogAnswerer answerer;
    answerer.clickButton(QMessageBox::Ok);
    button(dialog, "subscribeButton")->click();
    QTRY_VERIFY(answerer.allAnswered());
    QCOMPARE(answerer.seen().at(0).icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen().at(0).text, QStringLiteral("Sorry, subscribing the newsletter failed."));
    QVERIFY(!answerer.seen().at(0).informativeText.isEmpty());
    QVERIFY(!settings()->contains("/general/HasSubscribed"));
    // The dialog stays open after a failure, so the user can retry with the same input.
    QVERIFY(dialog.isVisible());

    // The user may try again.
    m_server->setDefaultReply(LoopbackHttpReply::ok());
    // Another answer is set up for the box that the retry opens.
    answerer.clickButton(QMessageBox::Ok);
    button(dialog, "subscribeButton")->click();
    QTRY_VERIFY(answerer.allAnswered());
    QCOMPARE(settings()->value("/general/HasSubscribed").toBool(), true);
}

void TestSubscriptionDialog::laterStoresNothing()
{
    SubscriptionDialog dialog;
    dialog.show();
    // Cancelling rejects the dialog without sending anything or touching the flag.
    button(dialog, "cancelButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!settings()->contains("/general/HasSubscribed"));
    QCOMPARE(m_server->requestCount(), 0);
}

void TestSubscriptionDialog::showDialogRespectsStoredFlag_data()
{
    QTest::addColumn<bool>("subscribed");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("shown");
    // A stored flag suppresses the offer unless force is set.
    QTest::newRow("offer to a new user") << false << false << true;
    QTest::newRow("no offer once subscribed") << true << false << false;
    QTest::newRow("asked for explicitly") << true << true << true;
}

void TestSubscriptionDialog::showDialogRespectsStoredFlag()
{
    QFETCH(bool, subscribed);
    QFETCH(bool, force);
    QFETCH(bool, shown);
    settings()->setValue("/general/HasSubscribed", subscribed);

    ModalDialogAnswerer answerer;
    Qt::WindowFlags flags;
    if (shown) {
        // The answerer reads the shown dialog's flags and rejects it, so the modal call returns.
        answerer.answerWith([&](QWidget* widget) {
            flags = static_cast<SubscriptionDialog*>(widget)->windowFlags();
            static_cast<QDialog*>(widget)->reject();
        });
    }
    SubscriptionDialog::showDialog(force, nullptr, true);
    // This is checked right after showDialog returns, with no polling.
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.seen().size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(answerer.seen().at(0).objectName, QStringLiteral("vrn__SubscriptionDialog"));
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
    }
}

void TestSubscriptionDialog::titleBarDropsFormSheet()
{
    SubscriptionDialog plain;
    // Only the plain variant carries a stylesheet; with a custom title bar the sheet is empty.
    QVERIFY(plain.styleSheet().contains("background-color"));
    SubscriptionDialog titled(nullptr, true);
    QVERIFY(titled.styleSheet().isEmpty());
    QVERIFY(titled.hasCustomTitlebar());
    QCOMPARE(titled.windowTitle(), QStringLiteral("Keep yourself up-to-date"));
}

SPIRELLE_TEST_MAIN(TestSubscriptionDialog)
#include "tst_subscriptiondialog.moc"
