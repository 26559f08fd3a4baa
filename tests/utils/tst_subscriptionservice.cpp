/*
 * Tests SubscriptionService against a loopback HTTP server. Before each test, init clears the
 * settings and registers a fresh ProxyService backed by an in-memory credential store. It then
 * starts the server and points the service URL setting at it, so any service built afterwards
 * posts there. The tests check how the form body is encoded and which replies count as success.
 * They also check that a busy service sends no second request, that a deleted service emits
 * nothing, and that proxy authentication works through a login dialog answered by
 * ModalDialogAnswerer.
 */
#include "loopbackhttpserver.h"
#include "memorycredentialstore.h"
#include "modaldialoganswerer.h"
#include "proxyservice.h"
#include "subscriptionservice.h"
#include "testapplication.h"
#include "utils.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using vrn::MemoryCredentialStore;
using vrn::ProxyService;
using vrn::SubscriptionService;
using vrn::Utils;

// Registering the metatype lets LoopbackHttpReply serve as a QTest data column.
Q_DECLARE_METATYPE(LoopbackHttpReply)

namespace {

QSettings* settings()
{
    return static_cast<TestApplication*>(qApp)->settings();
}

// Every failing outcome is expected to emit exactly this message.
const QString FailureText = QStringLiteral(
    "Cannot subscribe newsletter! Please verify that you are connected to the Internet or try again later.");

} // namespace

class TestSubscriptionService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0"));
    }

    void init()
    {
        static_cast<TestApplication*>(qApp)->clearSettings();
        auto* proxies = new ProxyService;
        proxies->setCredentialStore(new MemoryCredentialStore);
        proxies->init(settings());
        ProxyService::registerInstance(proxies);
        m_server.reset(new LoopbackHttpServer);
        QVERIFY(m_server->listen());
        // The URL must be set before a service is constructed, and its path has to match the one
        // that sendsTheFormBody checks.
        settings()->setValue(SubscriptionService::ServiceUrlKey, m_server->url("/vrnServices/subscribe.php").toString());
    }

    void defaultAddressIsSecure()
    {
        // With the key removed, the service uses its built-in address, which must be https with
        // this path.
        settings()->remove(SubscriptionService::ServiceUrlKey);
        const QUrl url = SubscriptionService().serviceUrl();
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.path(), QStringLiteral("/vrnServices/subscribe.php"));
    }

    void sendsTheFormBody_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("fields");  // the name and e-mail part of the body
        QTest::newRow("blank, at and plus") << "ann+news@example.org" << "Ann Lee"
                                            << QByteArray("name=Ann%20Lee&email=ann%2Bnews%40example.org");
        QTest::newRow("empty name") << "bo@example.org" << ""
                                    << QByteArray("name=&email=bo%40example.org");
        // The characters & and = inside values are percent-encoded, so the values cannot add or
        // override fields.
        QTest::newRow("no field can be added") << "x@y.z&name=evil" << "a=b&os=mac"
                                               << QByteArray("name=a%3Db%26os%3Dmac&email=x%40y.z%26name%3Devil");
        // Non-ASCII characters are sent as percent-escaped UTF-8 bytes.
        QTest::newRow("non-ASCII") << "zo\u00eb@example.org" << "Zo\u00eb \u00c5"
                                   << QByteArray("name=Zo%C3%AB%20%C3%85&email=zo%C3%AB%40example.org");
    }

    void sendsTheFormBody()
    {
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(QByteArray, fields);
        SubscriptionService service;
        QSignalSpy done(&service, &SubscriptionService::notifyRequestDone);
        service.subscribe(email, name);
        QVERIFY(done.wait(10000));

        const LoopbackHttpRequest request = m_server->lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/vrnServices/subscribe.php"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The fixed fields come after name and email: the test application's name, the version set
        // in initTestCase, and then the encoded OS name and version.
        const QByteArray expected = fields + "&app=SpirelleTest&app_version=2.1.0&os="
            + Utils::encodeURL(Utils::os()).toLatin1() + "&os_version="
            + Utils::encodeURL(Utils::osVersionString()).toLatin1();
        QCOMPARE(request.body, expected);
    }

    void outcome_data()
    {
        QTest::addColumn<LoopbackHttpReply>("reply");
        QTest::addColumn<bool>("success");
        QTest::newRow("200") << LoopbackHttpReply::ok("anything") << true;
        // Only status 200 counts as success. Any other status, a redirect, a closed connection or
        // no answer all end in the failure signal.
        QTest::newRow("201") << LoopbackHttpReply::withStatus(201) << false;
        QTest::newRow("302") << LoopbackHttpReply::redirect(302, "/elsewhere") << false;
        QTest::newRow("404") << LoopbackHttpReply::withStatus(404, "missing") << false;
        QTest::newRow("500") << LoopbackHttpReply::withStatus(500) << false;
        QTest::newRow("closed") << LoopbackHttpReply::close() << false;
        QTest::newRow("no answer in time") << LoopbackHttpReply::hang() << false;
    }

    void outcome()
    {
        QFETCH(LoopbackHttpReply, reply);
        QFETCH(bool, success);
        m_server->setDefaultReply(reply);
        SubscriptionService service;
        // A short timeout lets the hang row fail long before the 10-second wait runs out.
        service.setReplyTimeout(300);
        QSignalSpy done(&service, &SubscriptionService::notifyRequestDone);
        QSignalSpy failed(&service, &SubscriptionService::notifyErrorOccured);

        service.subscribe(QStringLiteral("a@b.c"), QStringLiteral("A"));
        QTRY_COMPARE_WITH_TIMEOUT(done.count() + failed.count(), 1, 10000);
        // The extra wait catches a second signal, so each request must end in exactly one of the
        // two signals.
        QTest::qWait(50);
        QCOMPARE(done.count(), success ? 1 : 0);
        QCOMPARE(failed.count(), success ? 0 : 1);
        if (!success)
            QCOMPARE(failed.at(0).at(0).toString(), FailureText);

        // Idle again: the next request goes out.
        m_server->setDefaultReply(LoopbackHttpReply::ok());
        service.subscribe(QStringLiteral("a@b.c"), QStringLiteral("A"));
        QTRY_COMPARE_WITH_TIMEOUT(done.count() + failed.count(), 2, 10000);
    }

    void refusedConnectionFails()
    {
        settings()->setValue(SubscriptionService::ServiceUrlKey, LoopbackHttpServer::refusedUrl().toString());
        SubscriptionService service;
        QSignalSpy failed(&service, &SubscriptionService::notifyErrorOccured);
        service.subscribe(QStringLiteral("a@b.c"), QString());
        QVERIFY(failed.wait(10000));
        QCOMPARE(failed.count(), 1);
    }

    void secondCallWhileBusySendsNothing()
    {
        // The delayed reply keeps the first request in flight. The second call during that time is
        // dropped: the server sees one request, carrying the first address.
        m_server->enqueueReply(LoopbackHttpReply::ok().withDelay(200));
        SubscriptionService service;
        QSignalSpy done(&service, &SubscriptionService::notifyRequestDone);
        QSignalSpy failed(&service, &SubscriptionService::notifyErrorOccured);
        service.subscribe(QStringLiteral("first@b.c"), QString());
        QVERIFY(m_server->waitForRequests(1));
        service.subscribe(QStringLiteral("second@b.c"), QString());
        QVERIFY(done.wait(10000));
        QTest::qWait(100);
        QCOMPARE(m_server->requestCount(), 1);
        QVERIFY(m_server->lastRequest().body.contains("first%40b.c"));
        QCOMPARE(done.count(), 1);
        QCOMPARE(failed.count(), 0);
    }

    void destroyedWhileBusySignalsNothing()
    {
        m_server->setDefaultReply(LoopbackHttpReply::hang());
        QPointer<SubscriptionService> service = new SubscriptionService;
        bool signalled = false;
        connect(service, &SubscriptionService::notifyRequestDone, this, [&] { signalled = true; });
        connect(service, &SubscriptionService::notifyErrorOccured, this, [&] { signalled = true; });
        service->subscribe(QStringLiteral("a@b.c"), QString());
        QVERIFY(m_server->waitForRequests(1));
        // The service is deleted while its request hangs. Closing the connections afterwards must
        // not reach any handler.
        delete service;
        m_server->closeConnections();
        QTest::qWait(50);
        QVERIFY(!signalled);
    }

    void proxyLogIn_data()
    {
        QTest::addColumn<bool>("logIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("cancelled") << false;
    }

    void proxyLogIn()
    {
        QFETCH(bool, logIn);
        LoopbackHttpServer proxy;
        QVERIFY(proxy.listen());
        proxy.requireProxyCredentials(QStringLiteral("ann"), QStringLiteral("pw"));
        ProxyService* proxies = ProxyService::instance();
        proxies->setProxyConfig(2);
        proxies->setProxyWebServer(QStringLiteral("127.0.0.1"));
        proxies->setProxyWebServerPort(QString::number(proxy.port()));
        // The .invalid host cannot be resolved, so the request only works through the proxy. The
        // proxy receives the absolute URL as its target.
        settings()->setValue(SubscriptionService::ServiceUrlKey, "http://newsletter.invalid/vrnServices/subscribe.php");

        QWidget parent;
        SubscriptionService service(&parent);
        QSignalSpy done(&service, &SubscriptionService::notifyRequestDone);
        QSignalSpy failed(&service, &SubscriptionService::notifyErrorOccured);
        ModalDialogAnswerer answerer;
        QWidget* dialogParent = nullptr;
        // Records the dialog's parent, then either cancels or fills the fields found by object
        // name and accepts. Cancelling has to end in the failure signal.
        answerer.answerWith([&](QWidget* dialog) {
            dialogParent = dialog->parentWidget();
            if (!logIn) {
                static_cast<QDialog*>(dialog)->reject();
                return;
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("usernameField"))->setText(QStringLiteral("ann"));
            dialog->findChild<QLineEdit*>(QStringLiteral("passwordField"))->setText(QStringLiteral("pw"));
            static_cast<QDialog*>(dialog)->accept();
        });
        service.subscribe(QStringLiteral("a@b.c"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(done.count() + failed.count(), 1, 10000);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        // The login dialog is parented to the widget that owns the service.
        QCOMPARE(dialogParent, &parent);
        QCOMPARE(done.count(), logIn ? 1 : 0);
        QCOMPARE(failed.count(), logIn ? 0 : 1);
        QCOMPARE(proxy.requests().first().target, QByteArray("http://newsletter.invalid/vrnServices/subscribe.php"));
    }

private:
    QScopedPointer<LoopbackHttpServer> m_server;
};

SPIRELLE_TEST_MAIN(TestSubscriptionService)
#include "tst_subscriptionservice.moc"
