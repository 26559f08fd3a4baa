/*
 * Tests the loopback HTTP server that the other network tests use as a scripted peer. Each test
 * gets a fresh listening server and sends requests through a QNetworkAccessManager. It waits with
 * finishes() until the reply completes, then checks both what the server recorded and what the
 * client received. Queued replies are served in order before the default reply. The hang, close
 * and refused-URL cases surface as client-side errors, and the last test drives the server as an
 * authenticating HTTP proxy.
 */
#include "replywait.h"
#include "loopbackhttpserver.h"
#include "testapplication.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QtTest>

// The loopback server must play a peer faithfully: the other network tests
// trust what it records and what it sends.
class TestLoopbackHttpServer : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // init runs before every test function, so reset deletes the previous server and each test
        // starts from a new one; this is why the request counts below start at zero.
        m_server.reset(new LoopbackHttpServer);
        QVERIFY(m_server->listen());
        QVERIFY(m_server->port() != 0);
    }

    void recordsTheRequest()
    {
        QNetworkRequest request(m_server->url("/form/send?x=1"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        request.setRawHeader("X-Probe", "yes");
        // The body holds percent-encoded bytes, and the check below expects them stored exactly as
        // sent, not decoded.
        QScopedPointer<QNetworkReply> reply(m_manager.post(request, QByteArray("a=1&b=%C3%A9")));
        QVERIFY(finishes(reply.data()));

        QCOMPARE(m_server->requestCount(), 1);
        const LoopbackHttpRequest seen = m_server->lastRequest();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QByteArray("/form/send?x=1"));
        QCOMPARE(seen.requestLine, QByteArray("POST /form/send?x=1 HTTP/1.1"));
        // Header lookup must ignore case: a lowercase and an uppercase name both find headers that
        // the client sent in mixed case.
        QCOMPARE(seen.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(seen.header("X-PROBE"), QByteArray("yes"));
        QVERIFY(!seen.hasHeader("X-Absent"));
        QCOMPARE(seen.body, QByteArray("a=1&b=%C3%A9"));
    }

    // The rows cover an empty body, an error page, a 50 ms delay and a binary body; the explicit
    // length 7 keeps the leading NUL byte, and the embedded blank line checks that the body is not
    // cut where headers would end.
    void answersScriptedRepliesInOrder_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("200") << 200 << QByteArray("hello") << 0;
        QTest::newRow("201 empty") << 201 << QByteArray() << 0;
        QTest::newRow("404 page") << 404 << QByteArray("<html>missing</html>") << 0;
        QTest::newRow("500 delayed") << 500 << QByteArray("oops") << 50;
        QTest::newRow("binary") << 200 << QByteArray("\x00\x01\xff\r\n\r\n", 7) << 0;
    }

    void answersScriptedRepliesInOrder()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        m_server->enqueueReply(LoopbackHttpReply::withStatus(status, body).withDelay(delayMs));
        m_server->setDefaultReply(LoopbackHttpReply::ok("default"));

        // The first pass takes the queued reply; the second finds the queue empty and gets the
        // default reply, so the server has seen exactly two requests.
        for (const QByteArray& expected : {body, QByteArray("default")}) {
            QScopedPointer<QNetworkReply> reply(m_manager.get(QNetworkRequest(m_server->url("/file"))));
            QVERIFY(finishes(reply.data()));
            const int expectedStatus = expected == body ? status : 200;
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), expectedStatus);
            QCOMPARE(reply->readAll(), expected);
        }
        QCOMPARE(m_server->requestCount(), 2);
    }

    void hangsUntilTheConnectionsAreClosed()
    {
        m_server->setDefaultReply(LoopbackHttpReply::hang());
        QScopedPointer<QNetworkReply> reply(m_manager.get(QNetworkRequest(m_server->url("/slow"))));
        // waitForRequests makes sure the server holds the request, and processEvents gives any
        // reply data a chance to arrive, so an unfinished reply shows the server is really holding
        // it back.
        QVERIFY(m_server->waitForRequests(1));
        QCoreApplication::processEvents();
        QVERIFY(!reply->isFinished());

        // The default is switched to close before the connections drop, so a request the client
        // sends again on a new connection is closed too rather than hanging.
        m_server->setDefaultReply(LoopbackHttpReply::close());
        m_server->closeConnections();
        QVERIFY(finishes(reply.data()));
        QVERIFY(reply->error() != QNetworkReply::NoError);
    }

    void closesWithoutAnswer()
    {
        m_server->setDefaultReply(LoopbackHttpReply::close());
        QScopedPointer<QNetworkReply> reply(m_manager.get(QNetworkRequest(m_server->url("/"))));
        QVERIFY(finishes(reply.data()));
        QCOMPARE(reply->error(), QNetworkReply::RemoteHostClosedError);
    }

    void refusedUrlRefuses()
    {
        // refusedUrl is static and does not use the listening server.
        QScopedPointer<QNetworkReply> reply(m_manager.get(QNetworkRequest(LoopbackHttpServer::refusedUrl())));
        QVERIFY(finishes(reply.data()));
        QCOMPARE(reply->error(), QNetworkReply::ConnectionRefusedError);
    }

    void actsAsAnAuthenticatingProxy_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << QStringLiteral("s\u00e9cret") << true;
        QTest::newRow("wrong password") << QStringLiteral("guess") << false;
    }

    void actsAsAnAuthenticatingProxy()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // The realm passed here is what the authenticator must report back.
        m_server->requireProxyCredentials(QStringLiteral("ann"), QStringLiteral("s\u00e9cret"), "office");
        m_server->enqueueReply(LoopbackHttpReply::ok("through the proxy"));

        QNetworkAccessManager manager;
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server->port()));
        int asked = 0;
        QString realm;
        // Credentials are filled only on the first ask. After a wrong password the second ask
        // leaves them empty, so Qt stops with ProxyAuthenticationRequiredError instead of asking
        // forever.
        connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                [&](const QNetworkProxy&, QAuthenticator* auth) {
                    realm = auth->realm();
                    if (++asked > 1)
                        return;  // no credentials: Qt gives up
                    auth->setUser(QStringLiteral("ann"));
                    auth->setPassword(password);
                });
        // A host under .invalid cannot resolve, so any answer at all shows that the request went
        // through the proxy.
        QScopedPointer<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl("http://peer.invalid/page?q=2"))));
        QVERIFY(finishes(reply.data()));

        QCOMPARE(realm, QStringLiteral("office"));
        const LoopbackHttpRequest first = m_server->requests().value(0);
        // Through a proxy, the request target carries the absolute URL, while path keeps only the
        // path and query.
        QCOMPARE(first.target, QByteArray("http://peer.invalid/page?q=2"));
        QCOMPARE(first.path, QByteArray("/page?q=2"));
        if (accepted) {
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll(), QByteArray("through the proxy"));
            // One ask means the right password was accepted on the first try.
            QCOMPARE(asked, 1);
        } else {
            QCOMPARE(reply->error(), QNetworkReply::ProxyAuthenticationRequiredError);
        }
    }

private:
    QScopedPointer<LoopbackHttpServer> m_server;
    QNetworkAccessManager m_manager;
};

SPIRELLE_TEST_MAIN(TestLoopbackHttpServer)
#include "tst_loopbackhttpserver.moc"
