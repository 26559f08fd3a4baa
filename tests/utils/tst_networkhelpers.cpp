/*
 * Runs three network helpers against a LoopbackHttpServer that plays the peer: NetworkReplyTimeout
 * ending or leaving alone a QNetworkReply, NetworkConnectivity probing a URL within a time limit,
 * and FileDownloader fetching one URL and emitting downloaded. Each test sets the server's default
 * reply before the client starts, so the peer's behaviour (answer, status, delay, hang or close)
 * is fixed in advance. init wipes the application settings and builds a new listening server, so
 * stored URLs and recorded requests never carry over between tests.
 */
#include "replywait.h"
#include "filedownloader.h"
#include "loopbackhttpserver.h"
#include "networkconnectivity.h"
#include "networkreplytimeout.h"
#include "testapplication.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using vrn::FileDownloader;
using vrn::NetworkConnectivity;
using vrn::NetworkReplyTimeout;

// Lets LoopbackHttpReply values sit in QTest data columns and be read back with QFETCH in the
// probe and download tables.
Q_DECLARE_METATYPE(LoopbackHttpReply)

// The reply time-out, the connectivity probe and the file download, each
// against a loopback server playing the peer.
class TestNetworkHelpers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // NetworkConnectivity reads its service URL from these settings, so a URL written by
        // probeAddressIsASetting must not reach any other test.
        static_cast<TestApplication*>(qApp)->clearSettings();
        // reset deletes the previous server, so the default reply and lastRequest always start
        // fresh.
        m_server.reset(new LoopbackHttpServer);
        QVERIFY(m_server->listen());
    }

    void timeoutStopsARunningReply()
    {
        // A hanging peer keeps the request open, so only the timeout can end it.
        m_server->setDefaultReply(LoopbackHttpReply::hang());
        QNetworkAccessManager manager;
        QScopedPointer<QNetworkReply> reply(manager.get(QNetworkRequest(m_server->url("/slow"))));
        // Not deleted here: timeoutGoesWithADeletedReply shows the timeout becomes a child of the
        // reply and goes with it.
        new NetworkReplyTimeout(reply.data(), 50);
        QVERIFY(finishes(reply.data()));
        QVERIFY(!reply->isRunning());
        // The reply is aborted rather than failed by the peer, which is what marks the end as the
        // timeout's doing.
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    }

    void timeoutLeavesAFinishedReplyAlone()
    {
        m_server->setDefaultReply(LoopbackHttpReply::ok("whole body"));
        QNetworkAccessManager manager;
        QScopedPointer<QNetworkReply> reply(manager.get(QNetworkRequest(m_server->url("/"))));
        QVERIFY(finishes(reply.data()));
        // Attached only after the reply has finished, with a 1 ms limit, so the timer surely fires
        // on a finished reply; error and body must stay as they were.
        new NetworkReplyTimeout(reply.data(), 1);
        QTest::qWait(30);  // let the timer fire
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("whole body"));
    }

    void timeoutGoesWithADeletedReply()
    {
        m_server->setDefaultReply(LoopbackHttpReply::hang());
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(m_server->url("/")));
        QPointer<NetworkReplyTimeout> timeout = new NetworkReplyTimeout(reply, 20);
        QCOMPARE(timeout->parent(), reply);
        // Deleting the reply deletes its child timeout, which nulls the QPointer; the wait then
        // proves no timer fires into a deleted reply.
        delete reply;
        QVERIFY(!timeout);
        QTest::qWait(50);  // the time passes without a fault
    }

    void timeoutWithoutAReply()
    {
        // With no reply there is no parent, so the scoped pointer owns the timeout; the wait lets
        // its timer fire with nothing to stop.
        QScopedPointer<NetworkReplyTimeout> timeout(new NetworkReplyTimeout(nullptr, 1));
        QVERIFY(!timeout->parent());
        QTest::qWait(20);
    }

    void probe_data()
    {
        QTest::addColumn<LoopbackHttpReply>("reply");
        QTest::addColumn<bool>("reachable");
        // Only a 200 answer counts as reachable, even one delayed by 30 ms under the 300 ms limit;
        // redirects, 4xx, 5xx, a hang and a closed connection all give false.
        QTest::newRow("200") << LoopbackHttpReply::ok("up") << true;
        QTest::newRow("200 with delayed answer") << LoopbackHttpReply::ok().withDelay(30) << true;
        QTest::newRow("404") << LoopbackHttpReply::withStatus(404, "missing") << false;
        QTest::newRow("301") << LoopbackHttpReply::redirect(301, "http://127.0.0.1:1/") << false;
        QTest::newRow("500") << LoopbackHttpReply::withStatus(500) << false;
        QTest::newRow("hang") << LoopbackHttpReply::hang() << false;
        QTest::newRow("closed") << LoopbackHttpReply::close() << false;
    }

    void probe()
    {
        QFETCH(LoopbackHttpReply, reply);
        QFETCH(bool, reachable);
        m_server->setDefaultReply(reply);
        NetworkConnectivity connectivity;
        connectivity.setServiceUrl(m_server->url("/probe").toString());
        // The hang row can only give false because this argument bounds the wait.
        QCOMPARE(connectivity.check(300), reachable);
        // The probe must send a GET to exactly the path of the service URL.
        QCOMPARE(m_server->lastRequest().method, QByteArray("GET"));
        QCOMPARE(m_server->lastRequest().path, QByteArray("/probe"));
        // The same probe runs again.
        QCOMPARE(connectivity.check(300), reachable);
    }

    void probeOfARefusedPort()
    {
        NetworkConnectivity connectivity;
        connectivity.setServiceUrl(LoopbackHttpServer::refusedUrl().toString());
        // The large limit means false here has to come from the refused connection, not from time
        // running out.
        QVERIFY(!connectivity.check(20000));
    }

    void probeAddressIsASetting()
    {
        // With nothing stored the URL is DefaultServiceUrl; a NetworkConnectivity built after
        // ServiceUrlKey is written picks the stored URL up.
        QCOMPARE(NetworkConnectivity().serviceUrl(), QString::fromLatin1(NetworkConnectivity::DefaultServiceUrl));
        static_cast<TestApplication*>(qApp)->settings()->setValue(NetworkConnectivity::ServiceUrlKey,
                                                                  m_server->url("/alive").toString());
        NetworkConnectivity connectivity;
        QCOMPARE(connectivity.serviceUrl(), m_server->url("/alive").toString());
        QVERIFY(connectivity.check(5000));
        QCOMPARE(m_server->lastRequest().path, QByteArray("/alive"));
    }

    void download_data()
    {
        QTest::addColumn<LoopbackHttpReply>("reply");
        QTest::addColumn<QByteArray>("data");
        // The length is given explicitly so the array keeps every byte, including those after an
        // embedded zero byte.
        const QByteArray picture("\x89PNG\r\n\x1a\n\x00\x01", 10);
        QTest::newRow("200") << LoopbackHttpReply::ok(picture, "image/png") << picture;
        // Error pages are not handed out as data: on 404, 500, a redirect or a closed connection
        // downloaded still fires, with an empty array.
        QTest::newRow("404 with a page") << LoopbackHttpReply::withStatus(404, "<html>not here</html>") << QByteArray();
        QTest::newRow("500 with a page") << LoopbackHttpReply::withStatus(500, "<html>oops</html>") << QByteArray();
        QTest::newRow("302") << LoopbackHttpReply::redirect(302, "/elsewhere") << QByteArray();
        QTest::newRow("closed") << LoopbackHttpReply::close() << QByteArray();
    }

    void download()
    {
        QFETCH(LoopbackHttpReply, reply);
        QFETCH(QByteArray, data);
        m_server->setDefaultReply(reply);
        // Each row runs twice, once with nullptr so the downloader works without a caller's
        // manager, once with the caller's manager; both must give the same data.
        for (bool ownManager : {true, false}) {
            QNetworkAccessManager manager;
            FileDownloader downloader(m_server->url("/banner.png"), ownManager ? nullptr : &manager);
            // Nothing is downloaded before the event loop runs.
            QCOMPARE(downloader.downloadedData(), QByteArray());
            QSignalSpy downloaded(&downloader, &FileDownloader::downloaded);
            QVERIFY(downloaded.wait(10000));
            QCOMPARE(downloader.downloadedData(), data);
            // The extra wait would catch a second emission; downloaded must fire exactly once per
            // download.
            QTest::qWait(20);
            QCOMPARE(downloaded.count(), 1);
        }
    }

    void downloadFromARefusedPort()
    {
        // A refused connection still ends with downloaded and empty data rather than silence.
        FileDownloader downloader(LoopbackHttpServer::refusedUrl(), nullptr);
        QSignalSpy downloaded(&downloader, &FileDownloader::downloaded);
        QVERIFY(downloaded.wait(10000));
        QCOMPARE(downloader.downloadedData(), QByteArray());
    }

    void downloaderLeavesTheCallersManager()
    {
        m_server->setDefaultReply(LoopbackHttpReply::ok("x"));
        QNetworkAccessManager* manager = new QNetworkAccessManager;
        QPointer<QNetworkAccessManager> guard(manager);
        {
            FileDownloader downloader(m_server->url("/"), manager);
            QSignalSpy downloaded(&downloader, &FileDownloader::downloaded);
            QVERIFY(downloaded.wait(10000));
        }
        // Destroying the downloader at the end of the inner block must leave a manager passed in
        // alive; the test deletes it itself.
        QVERIFY(guard);
        delete manager;
    }

private:
    QScopedPointer<LoopbackHttpServer> m_server;
};

SPIRELLE_TEST_MAIN(TestNetworkHelpers)
#include "tst_networkhelpers.moc"
