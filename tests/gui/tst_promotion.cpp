/*
 * Tests promotion banners at three levels: Promotion built from a feed record and its validity
 * rules, PromotionNetworkService requesting a feed and emitting what it parses, and
 * PromotionService announcing a ready banner. Network tests talk to a LoopbackHttpServer that init
 * creates anew; its URL goes under ServiceUrlKey in the shared settings before any service is
 * constructed. fetch connects to promotionReceived, sends one request and waits on the service's
 * own QNetworkAccessManager until the reply has finished. Dates are built relative to today, so
 * each validity window holds on whatever day the suite runs.
 */
#include "promotion.h"
#include "promotionframe.h"
#include "promotionnetworkservice.h"
#include "promotionservice.h"

#include "loopbackhttpserver.h"
#include "testapplication.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using vrn::Promotion;
using vrn::PromotionNetworkService;
using vrn::PromotionService;

namespace {

// Tests write the service URL and credentials here before constructing a service, and requests
// take them from here.
QSettings* settings()
{
    return static_cast<TestApplication*>(qApp)->settings();
}

// ISO dates relative to today, so offsets (-1, 1) always make a window around the day of the run.
QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(Qt::ISODate);
}

// Builds one feed object as raw JSON bytes with the title, both dates and the link; passing false
// for withImage drops field_image, which makes the promotion invalid.
QByteArray feedObject(int startOffset, int endOffset, bool withImage = true)
{
    QByteArray object = "{\"title\":\"Spring colours\",\"field_start_date\":\"" + day(startOffset).toLatin1()
        + "\",\"field_end_date\":\"" + day(endOffset).toLatin1()
        + "\",\"field_promotion_link\":\"https://www.velmora.com/spring\"";
    if (withImage)
        object += ",\"field_image\":\"https://www.velmora.com/spring.png\"";
    return object + "}";
}

// The same record as a QVariantMap, in the shape the JSON reader gives, for tests that build a
// Promotion directly.
QVariantMap record(int startOffset, int endOffset)
{
    return QVariantMap{{"title", "Spring colours"},
                       {"field_start_date", day(startOffset)},
                       {"field_end_date", day(endOffset)},
                       {"field_promotion_link", "https://www.velmora.com/spring"},
                       {"field_image", "https://www.velmora.com/spring.png"}};
}

} // namespace

class TestPromotion : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void recordReadsFeedMembers();
    void validity_data();
    void validity();
    void feedBodies_data();
    void feedBodies();
    void failedRequestsGiveNothing_data();
    void failedRequestsGiveNothing();
    void requestCarriesTargetAndHeaders_data();
    void requestCarriesTargetAndHeaders();
    void serviceAnnouncesValidPromotions();
    void closedBannerStopsEveryService_data();
    void closedBannerStopsEveryService();

private:
    // Sends one request and waits until its reply has been handled.
    QList<Promotion> fetch(PromotionNetworkService& service, const QString& target);

    // Recreated in init before every test run, each data row included, so queued replies and
    // request counts never carry over.
    LoopbackHttpServer* m_server = nullptr;
};

void TestPromotion::init()
{
    static_cast<TestApplication*>(qApp)->clearSettings();
    // The closed flag is static and shared by all services; once a test closes a banner, every
    // later service would stay blocked unless it is reset here.
    PromotionService::m_closedByUser = false;
    delete m_server;
    m_server = new LoopbackHttpServer(this);
    QVERIFY(m_server->listen());
    // An empty path gives the server's base URL; services built after this point send their
    // requests to it.
    settings()->setValue(PromotionNetworkService::ServiceUrlKey, m_server->url(QString()).toString());
}

QList<Promotion> TestPromotion::fetch(PromotionNetworkService& service, const QString& target)
{
    QList<Promotion> received;
    // The lambda holds a reference to the local list, so it has to be disconnected before the
    // function returns.
    connect(&service, &PromotionNetworkService::promotionReceived, this,
            [&](const Promotion& promotion) { received.append(promotion); });
    // The service's manager is found as its child, and its finished signal is the only sign that
    // the reply has come back.
    auto* manager = service.findChild<QNetworkAccessManager*>();
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    service.sendPromotionRequest(target);
    // QTRY_COMPARE returns from the enclosing function on failure, which cannot compile in a
    // function that returns a list, so it runs inside a void lambda; a timeout then only records
    // the failure and fetch goes on.
    [&] { QTRY_COMPARE(finished.count(), 1); }();
    // One more pass through the event loop lets work queued while the reply was handled run before
    // the results are collected.
    QCoreApplication::processEvents();
    // Without this, a later reply, as in requestCarriesTargetAndHeaders, would append to a list
    // that no longer exists.
    disconnect(&service, &PromotionNetworkService::promotionReceived, this, nullptr);
    return received;
}

void TestPromotion::recordReadsFeedMembers()
{
    const Promotion promotion(record(-1, 1));
    QCOMPARE(promotion.title(), QStringLiteral("Spring colours"));
    QCOMPARE(promotion.startDate(), QDate::currentDate().addDays(-1));
    QCOMPARE(promotion.endDate(), QDate::currentDate().addDays(1));
    QCOMPARE(promotion.promotionURL(), QStringLiteral("https://www.velmora.com/spring"));
    // The link also serves as the promotion's identity.
    QCOMPARE(promotion.promotionId(), promotion.promotionURL());
    QCOMPARE(promotion.imageURL(), QStringLiteral("https://www.velmora.com/spring.png"));

    // A default-constructed promotion has empty fields and an invalid start date, and it is not
    // valid.
    const Promotion empty;
    QVERIFY(empty.title().isEmpty());
    QVERIFY(!empty.startDate().isValid());
    QVERIFY(!empty.isValid());
}

void TestPromotion::validity_data()
{
    QTest::addColumn<QVariantMap>("object");
    QTest::addColumn<bool>("valid");

    QTest::newRow("running") << record(-3, 3) << true;
    // Both dates count inclusively: a promotion that starts and ends today is valid.
    QTest::newRow("starts and ends today") << record(0, 0) << true;
    QTest::newRow("ended yesterday") << record(-5, -1) << false;
    QTest::newRow("starts tomorrow") << record(1, 5) << false;
    QVariantMap noImage = record(-1, 1);
    noImage.remove("field_image");
    // A picture is required, and the rows below show the same for the title and the start date.
    QTest::newRow("without picture") << noImage << false;
    QVariantMap noTitle = record(-1, 1);
    noTitle.remove("title");
    QTest::newRow("without title") << noTitle << false;
    QVariantMap noStart = record(-1, 1);
    noStart.remove("field_start_date");
    QTest::newRow("without start") << noStart << false;
    QVariantMap badDate = record(-1, 1);
    badDate["field_end_date"] = "next week";
    QTest::newRow("unreadable end") << badDate << false;
    QVariantMap localLink = record(-1, 1);
    // Links must be web addresses; a file or script scheme makes the record invalid.
    localLink["field_promotion_link"] = "file:///etc/passwd";
    QTest::newRow("link to a local file") << localLink << false;
    QVariantMap scriptLink = record(-1, 1);
    scriptLink["field_promotion_link"] = "javascript:alert(1)";
    QTest::newRow("script link") << scriptLink << false;
    QVariantMap localPicture = record(-1, 1);
    localPicture["field_image"] = "/home/user/picture.png";
    // The picture must be a web address too: a local path is refused, while plain http in the next
    // row is accepted.
    QTest::newRow("picture from a local path") << localPicture << false;
    QVariantMap plainHttp = record(-1, 1);
    plainHttp["field_image"] = "http://www.velmora.com/spring.png";
    QTest::newRow("picture over http") << plainHttp << true;
}

void TestPromotion::validity()
{
    QFETCH(QVariantMap, object);
    QFETCH(bool, valid);
    QCOMPARE(Promotion(object).isValid(), valid);
}

void TestPromotion::feedBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("received");  // -1: none, 0: an invalid one, 1: a valid one

    QTest::newRow("empty list") << QByteArray("[]") << -1;
    // An empty object yields no promotion at all, whereas one with only a title yields an invalid
    // promotion.
    QTest::newRow("empty object") << QByteArray("[{}]") << -1;
    QTest::newRow("title only") << QByteArray("[{\"title\":\"Spring\"}]") << 0;
    QTest::newRow("valid today") << "[" + feedObject(0, 0) + "]" << 1;
    // Only the first element is used: the expired second one would give an invalid promotion, yet
    // the row expects exactly one, and it is valid.
    QTest::newRow("first of several") << "[" + feedObject(-2, 2) + "," + feedObject(-9, -8) + "]" << 1;
    QTest::newRow("expired") << "[" + feedObject(-9, -1) + "]" << 0;
    QTest::newRow("without picture") << "[" + feedObject(-1, 1, false) + "]" << 0;
    // A line feed after the closing bracket is enough for the body to yield nothing.
    QTest::newRow("line feed after the bracket") << "[" + feedObject(0, 0) + "]\n" << -1;
    QTest::newRow("an object, not a list") << feedObject(0, 0) << -1;
    // The first element decides: a string there gives nothing, even though a valid object follows.
    QTest::newRow("first element no object") << "[\"x\"," + feedObject(0, 0) + "]" << -1;
    QTest::newRow("malformed") << QByteArray("[{\"title\":]") << -1;
    // Everything after the zero byte is ignored, so the junk behind it does not spoil the
    // otherwise valid list.
    QTest::newRow("zero byte cuts the text") << "[" + feedObject(0, 0) + "]" + QByteArray(1, '\0') + "junk" << 1;
    QTest::newRow("empty body") << QByteArray() << -1;
}

void TestPromotion::feedBodies()
{
    QFETCH(QByteArray, body);
    QFETCH(int, received);
    m_server->setDefaultReply(LoopbackHttpReply::ok(body, "application/hal+json"));
    PromotionNetworkService service;
    const QList<Promotion> promotions = fetch(service, "spirelle");
    // A reply gives at most one promotion; received only says whether that one should be valid.
    QCOMPARE(promotions.size(), received < 0 ? 0 : 1);
    if (received >= 0)
        QCOMPARE(promotions.first().isValid(), received == 1);
}

void TestPromotion::failedRequestsGiveNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("tls");
    // A failing status gives nothing, even when the body holds a valid promotion.
    QTest::newRow("server error with a promotion body") << 500 << false;
    QTest::newRow("not found") << 404 << false;
    QTest::newRow("TLS handshake fails") << 200 << true;
}

void TestPromotion::failedRequestsGiveNothing()
{
    QFETCH(int, status);
    QFETCH(bool, tls);
    const QByteArray body = "[" + feedObject(0, 0) + "]";
    m_server->setDefaultReply(LoopbackHttpReply::withStatus(status, body));

    // For TLS: a peer that answers in plain HTTP at once, which no handshake
    // survives; the checks stay on, so the request fails.
    QTcpServer plainPeer;
    if (tls) {
        QVERIFY(plainPeer.listen(QHostAddress::LocalHost));
        connect(&plainPeer, &QTcpServer::newConnection, &plainPeer, [&] {
            QTcpSocket* socket = plainPeer.nextPendingConnection();
            // The answer is written as soon as the connection opens, before any handshake data has
            // been read.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->flush();
        });
        // The service URL is switched to https on the peer's port, replacing the loopback server
        // set in init.
        settings()->setValue(PromotionNetworkService::ServiceUrlKey,
                             QStringLiteral("https://127.0.0.1:%1").arg(plainPeer.serverPort()));
    }
    PromotionNetworkService service;
    QVERIFY(fetch(service, "spirelle").isEmpty());
}

void TestPromotion::requestCarriesTargetAndHeaders_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("credentials");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("authorization");

    // The target becomes a single path segment after /d8/api/promotion_rest_api/, and
    // _format=hal_json is added as the query.
    QTest::newRow("plain target, no credentials")
        << "spirelle" << QString() << QByteArray("/d8/api/promotion_rest_api/spirelle?_format=hal_json") << QByteArray();
    // Space, slash, question mark and hash in the target are percent-encoded, so the .., the query
    // and the fragment all stay inside the one segment.
    QTest::newRow("target cannot leave its segment")
        << "a b/../admin?x=1#y" << QString()
        << QByteArray("/d8/api/promotion_rest_api/a%20b%2F..%2Fadmin%3Fx%3D1%23y?_format=hal_json") << QByteArray();
    // The Basic header is built from the credentials setting; without credentials the request
    // carries no Authorization header at all.
    QTest::newRow("credentials from the settings")
        << "spirelle" << "banner:s3cret" << QByteArray("/d8/api/promotion_rest_api/spirelle?_format=hal_json")
        << QByteArray("Basic YmFubmVyOnMzY3JldA==");
}

void TestPromotion::requestCarriesTargetAndHeaders()
{
    QFETCH(QString, target);
    QFETCH(QString, credentials);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, authorization);
    if (!credentials.isEmpty())
        settings()->setValue(PromotionNetworkService::CredentialsKey, credentials);

    PromotionNetworkService service;
    // A stored target is set first, to show that an explicit target passed to sendPromotionRequest
    // takes precedence over it.
    service.setPromotionTarget(QStringLiteral("stored"));
    fetch(service, target);
    const LoopbackHttpRequest request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, path);
    // Content-Type is sent even though the request is a GET.
    QCOMPARE(request.header("Content-Type"), QByteArray("application/hal+json"));
    QCOMPARE(request.hasHeader("Authorization"), !authorization.isEmpty());
    QCOMPARE(request.header("Authorization"), authorization);

    // The stored target is used when none is given.
    QSignalSpy none(&service, &PromotionNetworkService::promotionReceived);
    auto* manager = service.findChild<QNetworkAccessManager*>();
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    service.sendPromotionRequest();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(m_server->lastRequest().path, QByteArray("/d8/api/promotion_rest_api/stored?_format=hal_json"));
}

void TestPromotion::serviceAnnouncesValidPromotions()
{
    PromotionService service;
    QSignalSpy ready(&service, &PromotionService::widgetReady);

    // The first reply holds an expired promotion, which must not raise widgetReady; waiting for
    // its request makes sure it was served before the next reply is queued.
    m_server->enqueueReply(LoopbackHttpReply::ok("[" + feedObject(-9, -1) + "]"));
    service.startPromotionService("spirelle");
    QVERIFY(m_server->waitForRequests(1));
    m_server->enqueueReply(LoopbackHttpReply::ok("[" + feedObject(-1, 1) + "]"));
    service.startPromotionService("spirelle", 10);
    // Only the second, valid reply raises widgetReady, and each start sends exactly one request.
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(m_server->requestCount(), 2);

    // A valid promotion received twice is announced twice.
    m_server->enqueueReply(LoopbackHttpReply::ok("[" + feedObject(-2, 2) + "]"));
    service.startPromotionService("spirelle");
    QTRY_COMPARE(ready.count(), 2);

    // The test takes ownership of the created widget and frees it through the unique_ptr.
    std::unique_ptr<QWidget> banner(service.createWidget());
    QVERIFY(qobject_cast<vrn::PromotionFrame*>(banner.get()));
}

void TestPromotion::closedBannerStopsEveryService_data()
{
    QTest::addColumn<bool>("byVisibility");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("closed by the user") << false << false << true;
    QTest::newRow("hidden") << true << false << true;
    QTest::newRow("shown") << true << true << false;
}

void TestPromotion::closedBannerStopsEveryService()
{
    QFETCH(bool, byVisibility);
    QFETCH(bool, visible);
    QFETCH(bool, blocked);
    PromotionService first;
    // The first service is closed or hidden before any request is made; the state this sets is
    // shared, so it also decides for the second service.
    if (byVisibility)
        first.widgetVisibilityChanged(visible);
    else
        first.widgetClosedByUser();

    PromotionService second;
    m_server->setDefaultReply(LoopbackHttpReply::ok("[" + feedObject(-1, 1) + "]"));
    QSignalSpy ready(&second, &PromotionService::widgetReady);
    second.startPromotionService("spirelle");
    if (blocked) {
        // The absence of a request can only be shown by waiting: after 200 ms the server must
        // still have seen none.
        QTest::qWait(200);
        QCOMPARE(m_server->requestCount(), 0);
    } else {
        // A shown banner does not block, so the second service fetches and announces as usual.
        QTRY_COMPARE(ready.count(), 1);
    }
}

SPIRELLE_TEST_MAIN(TestPromotion)
#include "tst_promotion.moc"
