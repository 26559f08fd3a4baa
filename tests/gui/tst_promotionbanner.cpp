/*
 * Tests the promotion banner widgets against a local HTTP server that serves generated PNG
 * pictures or error replies. Downloads finish asynchronously, so each test points a promotion's
 * picture URL at the server and then waits for the button's icon size to settle. The checks cover
 * fitting the icon to the button, rejecting unusable or non-web pictures, ignoring a slower reply
 * for an older promotion, and opening only http or https links on click.
 */
#include "promotionbutton.h"
#include "promotionframe.h"

#include "loopbackhttpserver.h"
#include "testapplication.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QResizeEvent>
#include <QtTest>

using vrn::Promotion;
using vrn::PromotionButton;
using vrn::PromotionFrame;

namespace {

// Encodes a solid-colour image of the given size as PNG bytes in memory, so each test controls the
// exact dimensions of the decoded picture.
QByteArray png(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds a promotion from the map keys the Promotion constructor reads, using today's date as both
// the start and the end date.
Promotion promotion(const QString& link, const QString& image)
{
    return Promotion(QVariantMap{{"title", "Spring colours"},
                                 {"field_start_date", QDate::currentDate().toString(Qt::ISODate)},
                                 {"field_end_date", QDate::currentDate().toString(Qt::ISODate)},
                                 {"field_promotion_link", link},
                                 {"field_image", image}});
}

// These widgets are never shown, and a hidden widget's resize event is deferred, so the event is
// sent directly to make its handler run before the next checks.
void resizeTo(QWidget* widget, const QSize& size)
{
    const QSize old = widget->size();
    widget->resize(size);
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(widget, &event);
}

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

class TestPromotionBanner : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pictureShownAndScaled();
    void unusablePictures_data();
    void unusablePictures();
    void onlyWebPicturesDownloaded();
    void laterPromotionWins();
    void clickOpensOnlyWebLinks_data();
    void clickOpensOnlyWebLinks();

private:
    LoopbackHttpServer* m_server = nullptr;
};

// Deleting the previous server first gives each test function a fresh port, an empty request log
// and no leftover scripted replies.
void TestPromotionBanner::init()
{
    delete m_server;
    m_server = new LoopbackHttpServer(this);
    QVERIFY(m_server->listen());
}

void TestPromotionBanner::pictureShownAndScaled()
{
    m_server->setDefaultReply(LoopbackHttpReply::ok(png(QSize(200, 200)), "image/png"));
    PromotionFrame frame;
    auto* button = frame.findChild<PromotionButton*>("promotionButton");
    QVERIFY(button);
    QVERIFY(!button->isFlat());
    frame.setPromotion(promotion("https://www.velmora.com/spring", m_server->url("/spring.png").toString()));
    // QTRY_COMPARE keeps the event loop running until the download lands; a 200x200 picture is
    // first shown at its own size.
    QTRY_COMPARE(button->iconSize(), QSize(200, 200));
    QCOMPARE(m_server->lastRequest().path, QByteArray("/spring.png"));
    QCOMPARE(button->sizeHint(), QSize(200, 200));

    // Fitting the square picture into 400x100 keeps its aspect ratio, so the smaller side limits
    // it to 100x100.
    resizeTo(button, QSize(400, 100));
    QCOMPARE(button->iconSize(), QSize(100, 100));
    // Scaled again from the downloaded picture, not from the smaller copy.
    resizeTo(button, QSize(300, 300));
    QCOMPARE(button->iconSize(), QSize(300, 300));
}

void TestPromotionBanner::unusablePictures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("not a picture") << QByteArray("<html>sold out</html>") << 200;
    QTest::newRow("error page") << png(QSize(50, 50)) << 404;
    // One pixel wider than MaximumPictureSide is enough to make an otherwise valid PNG unusable.
    QTest::newRow("wider than allowed") << png(QSize(PromotionButton::MaximumPictureSide + 1, 2)) << 200;
}

void TestPromotionBanner::unusablePictures()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    m_server->setDefaultReply(LoopbackHttpReply::withStatus(status, body));
    PromotionButton button;
    button.setPromotion(promotion("https://www.velmora.com/spring", m_server->url("/spring.png").toString()));
    // The button ends with no icon and a zero icon size, and a later resize must not bring a
    // picture back.
    QTRY_COMPARE(button.iconSize(), QSize(0, 0));
    QVERIFY(button.icon().isNull());
    resizeTo(&button, QSize(300, 300));
    QCOMPARE(button.iconSize(), QSize(0, 0));
}

void TestPromotionBanner::onlyWebPicturesDownloaded()
{
    PromotionButton button;
    const QSize before = button.iconSize();
    button.setPromotion(promotion("https://www.velmora.com/spring", "file:///etc/hostname"));
    button.setPromotion(promotion("https://www.velmora.com/spring", "ftp://127.0.0.1/spring.png"));
    // Gives any asynchronous load time to start; the server must still have seen no request for
    // the file or ftp URL.
    QTest::qWait(100);
    QCOMPARE(button.iconSize(), before);
    QCOMPARE(m_server->requestCount(), 0);
}

void TestPromotionBanner::laterPromotionWins()
{
    // The first reply is held back 300 ms, so it arrives after the reply for the second promotion.
    m_server->enqueueReply(LoopbackHttpReply::ok(png(QSize(80, 40)), "image/png").withDelay(300));
    m_server->enqueueReply(LoopbackHttpReply::ok(png(QSize(30, 60)), "image/png"));
    PromotionButton button;
    button.setPromotion(promotion("https://www.velmora.com/a", m_server->url("/first.png").toString()));
    // Waiting for the first request makes the second promotion replace a download that is already
    // under way.
    QVERIFY(m_server->waitForRequests(1));
    button.setPromotion(promotion("https://www.velmora.com/b", m_server->url("/second.png").toString()));
    QTRY_COMPARE(button.iconSize(), QSize(30, 60));
    // Leaves time for the delayed 80x40 picture to arrive; it must not replace the later
    // promotion's 30x60 icon.
    QTest::qWait(500);
    QCOMPARE(button.iconSize(), QSize(30, 60));
}

void TestPromotionBanner::clickOpensOnlyWebLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.velmora.com/spring" << true;
    QTest::newRow("http") << "http://www.velmora.com/spring" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("empty") << QString() << false;
}

void TestPromotionBanner::clickOpensOnlyWebLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    UrlCatcher catcher;
    // Routing http, https and file to the catcher keeps clicks from launching anything and records
    // what would have been opened.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    PromotionFrame frame;
    frame.setPromotion(promotion(link, QString()));
    frame.findChild<PromotionButton*>("promotionButton")->click();
    // The handlers are removed before the comparisons, because a failing QCOMPARE returns early
    // and would leave them registered.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    QCOMPARE(catcher.urls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(catcher.urls.first(), QUrl(link));
}

SPIRELLE_TEST_MAIN(TestPromotionBanner)
#include "tst_promotionbanner.moc"
