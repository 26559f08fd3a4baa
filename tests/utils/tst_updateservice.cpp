#include "helpmanager.h"
#include "loopbackhttpserver.h"
#include "memorycredentialstore.h"
#include "padfiledocument.h"
#include "proxyservice.h"
#include "testapplication.h"
#include "updateservice.h"
#include "updatesession.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

namespace {

// The service on a clock the test sets.
class ClockedService : public vrn::UpdateService
{
public:
    QDateTime now = QDateTime(QDate(2026, 1, 31), QTime(12, 0));

    QTimer* timer() const { return findChild<QTimer*>(); }

protected:
    QDateTime currentDateTime() const override { return now; }
};

QByteArray padFile(const QByteArray& version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO>\n <Program_Info>\n"
           "  <Program_Name>Spirelle</Program_Name>\n  <Program_Version>"
        + version + "</Program_Version>\n </Program_Info>\n</XML_DIZ_INFO>\n";
}

// What a check showed the user.
struct Shown
{
    QString kind;  // "available", "up to date", "failed"
    QString text;
    QString informativeText;
    QString title;
    QMessageBox::Icon icon;
    QWidget* parent;
};

// Records and answers every message box of the update check: the modal ones
// as they come up, the failure box (which does not block) once it shows.
class BoxWatcher : public QObject
{
    Q_OBJECT
public:
    explicit BoxWatcher(QMessageBox::StandardButton answer = QMessageBox::Cancel)
        : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxWatcher::look);
        m_timer.start(5);
    }

    QList<Shown> shown;

private:
    void look()
    {
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget* widget : widgets) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            const QString text = box->text();
            QString kind = QStringLiteral("failed");
            if (text.startsWith(QLatin1String("A new version")))
                kind = QStringLiteral("available");
            else if (text.startsWith(QLatin1String("Your software")))
                kind = QStringLiteral("up to date");
            shown << Shown{kind, text, box->informativeText(), box->windowTitle(), box->icon(), box->parentWidget()};
            QAbstractButton* button = box->button(m_answer);
            if (!button)
                button = box->button(QMessageBox::Ok);
            button->click();
        }
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~OpenedUrls() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// A throwaway self-signed certificate for 127.0.0.1, trusted by nobody.
const char* const testKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgSMn6H4iYhC/923ky
chBuyNsmJlZucPxqfPeyt3vv4nWhRANCAAQEV5fDc5Ufe6q7AnJd+afF2Fej8CnH
/uWdV+Ajupigh/WqB3RI2fqyJLDTitY8ACis06YvitVTKA2B7gg4GMBp
-----END PRIVATE KEY-----
)";
const char* const testCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUTXqHjnhh7ZVPvij/cJeItccPaEAwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNzAxMjA0N1oYDzIxMjYxMTIz
MDEyMDQ3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQEV5fDc5Ufe6q7AnJd+afF2Fej8CnH/uWdV+Ajupigh/WqB3RI2fqy
JLDTitY8ACis06YvitVTKA2B7gg4GMBpo2QwYjAdBgNVHQ4EFgQUfxtGIRrop9g2
+QwIqKBkY59L4nkwHwYDVR0jBBgwFoAUfxtGIRrop9g2+QwIqKBkY59L4nkwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQDFuWzv3/EaUeJWCJU/QyrSDRwdoQoEbTq8JdmFboC2YwIhAIHXHxHqv2cHgZka
znuI9r1ewmtfL9HlhqdudNmVJX27
-----END CERTIFICATE-----
)";

// An HTTPS server on 127.0.0.1 with that certificate, answering every
// request with one body and counting the requests it read.
class LoopbackHttpsServer : public QTcpServer
{
public:
    explicit LoopbackHttpsServer(const QByteArray& body)
        : m_body(body)
    {
        listen(QHostAddress::LocalHost, 0);
    }

    int requests = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(QSslCertificate(testCertificate));
        socket->setPrivateKey(QSslKey(testKey, QSsl::Ec));
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            m_buffer += socket->readAll();
            if (!m_buffer.contains("\r\n\r\n"))
                return;
            m_buffer.clear();
            ++requests;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QByteArray m_body;
    QByteArray m_buffer;
};

} // namespace

Q_DECLARE_METATYPE(LoopbackHttpReply)

class TestUpdateService : public QObject
{
    Q_OBJECT

    static QSettings* settings() { return static_cast<TestApplication*>(qApp)->settings(); }

    LoopbackHttpServer* m_server = nullptr;
    ClockedService* m_service = nullptr;

    void waitUntilIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_service->isBusy(), 20000);
        // The failure box shows without blocking: give the watcher a turn.
        QTest::qWait(50);
    }

private slots:
    void init()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Spirelle"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0"));
        static_cast<TestApplication*>(qApp)->clearSettings();
        vrn::ProxyService::registerInstance(nullptr);

        m_server = new LoopbackHttpServer;
        QVERIFY(m_server->listen());
        vrn::HelpManager::registerInstance(new vrn::HelpManager);
        vrn::HelpManager::instance()->setVelmora_PADFileBaseURL(m_server->url(QStringLiteral("/files")).toString());
        vrn::HelpManager::instance()->setVelmora_PADFile(QStringLiteral("Spirelle_win_pad.xml"));
        m_service = new ClockedService;
        vrn::UpdateService::registerInstance(m_service);
        m_service->init(settings());
    }

    void cleanup()
    {
        vrn::UpdateService::registerInstance(nullptr);
        m_service = nullptr;
        delete m_server;
        m_server = nullptr;
    }

    void outcomes_data()
    {
        QTest::addColumn<LoopbackHttpReply>("reply");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("latest");

        const QString none;
        QTest::newRow("newer") << LoopbackHttpReply::ok(padFile("2.0.1"), "text/xml") << false << "available"
                               << "2.0.1";
        QTest::newRow("newer minor") << LoopbackHttpReply::ok(padFile("2.1"), "text/xml") << false << "available"
                                     << "2.1";
        QTest::newRow("same") << LoopbackHttpReply::ok(padFile("2.0.0"), "text/xml") << false << "up to date"
                              << "2.0.0";
        QTest::newRow("fourth part only") << LoopbackHttpReply::ok(padFile("2.0.0.9"), "text/xml") << false
                                          << "up to date" << "2.0.0.9";
        QTest::newRow("older") << LoopbackHttpReply::ok(padFile("1.9.9"), "text/xml") << false << "up to date"
                               << "1.9.9";
        QTest::newRow("blanks around the version") << LoopbackHttpReply::ok(padFile("\n  2.0.1 \n"), "text/xml")
                                                   << false << "available" << "2.0.1";
        QTest::newRow("non-numeric part") << LoopbackHttpReply::ok(padFile("2.x.1"), "text/xml") << false
                                          << "failed" << "2.0.0";
        QTest::newRow("markup in the version")
            << LoopbackHttpReply::ok(padFile("&lt;b&gt;9.0&lt;/b&gt;"), "text/xml") << false << "failed" << "2.0.0";
        QTest::newRow("empty version") << LoopbackHttpReply::ok(padFile(""), "text/xml") << false << "failed"
                                       << "2.0.0";
        QTest::newRow("no version element")
            << LoopbackHttpReply::ok("<?xml version=\"1.0\"?><XML_DIZ_INFO/>", "text/xml") << false << "failed"
            << "2.0.0";
        QTest::newRow("html page with 200")
            << LoopbackHttpReply::ok("<html><head><title>Sign in</title></head><body><p>Welcome to the hotel "
                                     "network</p></body></html>",
                                     "text/html")
            << false << "failed" << "2.0.0";
        QTest::newRow("not xml") << LoopbackHttpReply::ok("Program_Version=9.9.9") << false << "failed" << "2.0.0";
        QTest::newRow("not found") << LoopbackHttpReply::withStatus(404, padFile("9.0.0")) << false << "failed"
                                   << "2.0.0";
        QTest::newRow("server error") << LoopbackHttpReply::withStatus(500) << false << "failed" << "2.0.0";
        QTest::newRow("redirect") << LoopbackHttpReply::redirect(302, "/elsewhere/pad.xml") << false << "failed"
                                  << "2.0.0";
        QTest::newRow("no content") << LoopbackHttpReply::withStatus(204) << false << "failed" << "2.0.0";
        QTest::newRow("connection closed") << LoopbackHttpReply::close() << false << "failed" << "2.0.0";
        QTest::newRow("too large")
            << LoopbackHttpReply::ok(padFile("9.0.0") + QByteArray(vrn::UpdateSession::MaximumSize, ' '), "text/xml")
            << false << "failed" << "2.0.0";

        QTest::newRow("silent, newer") << LoopbackHttpReply::ok(padFile("2.0.1"), "text/xml") << true << "available"
                                       << "2.0.1";
        QTest::newRow("silent, same") << LoopbackHttpReply::ok(padFile("2.0.0"), "text/xml") << true << none
                                      << "2.0.0";
        QTest::newRow("silent, html page") << LoopbackHttpReply::ok("<html><body>portal</body></html>", "text/html")
                                           << true << none << "2.0.0";
        QTest::newRow("silent, not found") << LoopbackHttpReply::withStatus(404) << true << none << "2.0.0";
    }

    void outcomes()
    {
        QFETCH(LoopbackHttpReply, reply);
        QFETCH(bool, silent);
        QFETCH(QString, shown);
        QFETCH(QString, latest);
        m_server->enqueueReply(reply);
        BoxWatcher watcher;
        OpenedUrls opened;

        m_service->checkForUpdates(silent);
        QVERIFY(m_service->isBusy());
        waitUntilIdle();

        // Redirects are not followed; a connection closed early may be retried.
        QVERIFY(m_server->requestCount() >= 1);
        for (const LoopbackHttpRequest& request : m_server->requests()) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.path, QByteArray("/files/Spirelle_win_pad.xml"));
        }
        QCOMPARE(watcher.shown.size(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            const Shown& box = watcher.shown.first();
            QCOMPARE(box.kind, shown);
            QCOMPARE(box.title, QStringLiteral("Spirelle"));
            QCOMPARE(box.icon, QMessageBox::Information);
        }
        QCOMPARE(m_service->latestVersion(), latest);
        QVERIFY(opened.urls.isEmpty());
        QVERIFY(!m_service->isBusy());
    }

    void messageTexts_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("informativeText");
        QTest::newRow("available")
            << QByteArray("2.0.1") << "A new version of Spirelle is available!"
            << "The latest version of Spirelle is 2.0.1 (you have 2.0.0).\n\nClick \"OK\" to visit the product web "
               "page. There you get detailed information and can download the new version.";
        QTest::newRow("up to date") << QByteArray("2.0.0") << "Your software is up to date."
                                    << "Spirelle (2.0.0) is currently the newest version available.";
        QTest::newRow("failed") << QByteArray("x") << "Checking for an update failed."
                                << "An error occurred in retrieving update information. Please try again later.";
    }

    void messageTexts()
    {
        QFETCH(QByteArray, version);
        QFETCH(QString, text);
        QFETCH(QString, informativeText);
        m_server->enqueueReply(LoopbackHttpReply::ok(padFile(version), "text/xml"));
        BoxWatcher watcher;
        QWidget parent;
        m_service->checkForUpdates(false, &parent);
        waitUntilIdle();
        QCOMPARE(watcher.shown.size(), 1);
        QCOMPARE(watcher.shown.first().text, text);
        QCOMPARE(watcher.shown.first().informativeText, informativeText);
        QCOMPARE(watcher.shown.first().parent, &parent);
    }

    void okOnAnUpdateOpensTheProductPage()
    {
        m_server->enqueueReply(LoopbackHttpReply::ok(padFile("3.0"), "text/xml"));
        vrn::HelpManager::instance()->setVelmora_ProductURL(QStringLiteral("http://127.0.0.1:9/product.html"));
        BoxWatcher watcher(QMessageBox::Ok);
        OpenedUrls opened;
        m_service->checkForUpdates(true);
        waitUntilIdle();
        QCOMPARE(watcher.shown.size(), 1);
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/product.html"))});
    }

    void versionIsShownAsPlainText()
    {
        // Digits and dots only get through; the boxes take no markup at all.
        QCoreApplication::setApplicationName(QStringLiteral("<i>Spirelle</i>"));
        m_server->enqueueReply(LoopbackHttpReply::ok(padFile("2.0.0"), "text/xml"));
        QMessageBox* seen = nullptr;
        Qt::TextFormat mainFormat = Qt::AutoText;
        Qt::TextFormat informativeFormat = Qt::AutoText;
        QTimer peek;
        connect(&peek, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible() || seen)
                    continue;
                seen = box;
                mainFormat = box->textFormat();
                const QLabel* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
                informativeFormat = informative ? informative->textFormat() : Qt::AutoText;
                box->button(QMessageBox::Ok)->click();
            }
        });
        peek.start(5);
        m_service->checkForUpdates(false);
        waitUntilIdle();
        QVERIFY(seen);
        QCOMPARE(mainFormat, Qt::PlainText);
        QCOMPARE(informativeFormat, Qt::PlainText);
    }

    void hangThenCancel()
    {
        m_server->enqueueReply(LoopbackHttpReply::hang());
        QWidget parent;
        BoxWatcher watcher;
        const QDateTime due = m_service->now.addDays(3);
        m_service->setNextCheckDate(due);
        m_service->checkForUpdates(false, &parent);
        QVERIFY(m_server->waitForRequests(1));
        QProgressDialog* progress = parent.findChild<QProgressDialog*>();
        QVERIFY(progress);
        QCOMPARE(progress->labelText(), QStringLiteral("Please wait ... checking for updates."));
        QCOMPARE(progress->windowModality(), Qt::WindowModal);
        QCOMPARE(progress->minimumDuration(), 2000);
        QCOMPARE(progress->maximum(), 100);

        // Pressing the button again while the check runs does nothing more.
        m_service->checkForUpdates(false, &parent);
        m_service->checkForUpdates(true);
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 1);

        QPushButton* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
        QVERIFY(!m_service->isBusy());
        QTest::qWait(50);
        QVERIFY(watcher.shown.isEmpty());
        QCOMPARE(m_service->nextCheckDate(), due);
        QTRY_VERIFY(!parent.findChild<QProgressDialog*>());

        // The next check runs afresh.
        m_server->closeConnections();
        m_server->enqueueReply(LoopbackHttpReply::ok(padFile("2.0.0"), "text/xml"));
        m_service->checkForUpdates(false, &parent);
        waitUntilIdle();
        QCOMPARE(m_server->requestCount(), 2);
        QCOMPARE(watcher.shown.size(), 1);
        QCOMPARE(watcher.shown.first().kind, QStringLiteral("up to date"));
    }

    void busyIgnoresAnotherCheck()
    {
        m_server->enqueueReply(LoopbackHttpReply::ok(padFile("2.0.0"), "text/xml").withDelay(200));
        BoxWatcher watcher;
        m_service->checkForUpdates(true);
        m_service->checkForUpdates(false);
        waitUntilIdle();
        QCOMPARE(m_server->requestCount(), 1);
        // The first, silent, check is the one that ran.
        QVERIFY(watcher.shown.isEmpty());
    }

    void refusedConnection()
    {
        vrn::HelpManager::instance()->setVelmora_PADFileBaseURL(
            LoopbackHttpServer::refusedUrl(QStringLiteral("/files")).toString());
        BoxWatcher watcher;
        m_service->checkForUpdates(false);
        waitUntilIdle();
        QCOMPARE(watcher.shown.size(), 1);
        QCOMPARE(watcher.shown.first().kind, QStringLiteral("failed"));
    }

    void failureBoxIsReusedWhileOpen()
    {
        m_server->setDefaultReply(LoopbackHttpReply::withStatus(503));
        m_service->checkForUpdates(false);
        QTRY_VERIFY(!m_service->isBusy());
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
                    return found;
            return static_cast<QMessageBox*>(nullptr);
        }()));
        QVERIFY(!box->isModal());
        m_service->checkForUpdates(false);
        QTRY_VERIFY(!m_service->isBusy());
        QCOMPARE(m_server->requestCount(), 2);
        int open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
        QCOMPARE(open, 1);
        QPointer<QMessageBox> guard = box;
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(guard.isNull());
    }

    void parentWidgetMayGoDuringACheck()
    {
        m_server->enqueueReply(LoopbackHttpReply::ok(padFile("2.0.0"), "text/xml").withDelay(300));
        BoxWatcher watcher;
        QWidget* parent = new QWidget;
        m_service->checkForUpdates(false, parent);
        QVERIFY(m_server->waitForRequests(1));
        delete parent;
        waitUntilIdle();
        QCOMPARE(watcher.shown.size(), 1);
        QCOMPARE(watcher.shown.first().parent, nullptr);
    }

    void proxyDemandingALogInFails()
    {
        auto* proxy = new vrn::ProxyService;
        proxy->setCredentialStore(new vrn::MemoryCredentialStore);
        vrn::ProxyService::registerInstance(proxy);
        proxy->init(settings());
        proxy->setProxyConfig(2);
        proxy->setProxyWebServer(QStringLiteral("127.0.0.1"));
        QVERIFY(proxy->setProxyWebServerPort(QString::number(m_server->port())));
        m_server->requireProxyCredentials(QStringLiteral("user"), QStringLiteral("secret"));
        m_server->setDefaultReply(LoopbackHttpReply::ok(padFile("9.0"), "text/xml"));

        vrn::UpdateSession session(QStringLiteral("pad.xml"), nullptr);
        QSignalSpy finished(&session, &vrn::UpdateSession::notifySessionFinished);
        session.checkForUpdate();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(session.result().isEmpty());
        QVERIFY(m_server->requestCount() >= 1);
        QVERIFY(m_server->lastRequest().target.startsWith("http://127.0.0.1"));
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        vrn::ProxyService::registerInstance(nullptr);
    }

    void certificatesAreChecked_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("unknown certificate") << false;
        QTest::newRow("trusted certificate") << true;
    }

    void certificatesAreChecked()
    {
        QFETCH(bool, trusted);
        if (!QSslSocket::supportsSsl())
            QSKIP("the toolkit has no TLS support here");
        const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
        if (trusted) {
            QSslConfiguration withTestAuthority = original;
            withTestAuthority.addCaCertificate(QSslCertificate(testCertificate));
            QSslConfiguration::setDefaultConfiguration(withTestAuthority);
        }
        LoopbackHttpsServer server(padFile("2.0.0"));
        QVERIFY(server.isListening());
        vrn::HelpManager::instance()->setVelmora_PADFileBaseURL(
            QStringLiteral("https://127.0.0.1:%1/files").arg(server.serverPort()));
        BoxWatcher watcher;
        m_service->checkForUpdates(false);
        waitUntilIdle();
        QSslConfiguration::setDefaultConfiguration(original);

        QCOMPARE(watcher.shown.size(), 1);
        QCOMPARE(watcher.shown.first().kind, trusted ? QStringLiteral("up to date") : QStringLiteral("failed"));
        QCOMPARE(server.requests, trusted ? 1 : 0);
    }

    void sessionResult_data()
    {
        QTest::addColumn<LoopbackHttpReply>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("result");
        QTest::newRow("file") << LoopbackHttpReply::ok(padFile("2.0.1")) << true << QString::fromUtf8(padFile("2.0.1"));
        QTest::newRow("text up to a zero byte") << LoopbackHttpReply::ok(QByteArray("ab\0cd", 5)) << true << "ab";
        QTest::newRow("utf-8") << LoopbackHttpReply::ok("Gr\xc3\xbc\xc3\x9f" "e") << true
                               << QString::fromUtf8("Grüße");
        QTest::newRow("redirect") << LoopbackHttpReply::redirect(301, "/other") << false
                                  << "The operation failed (301).";
    }

    void sessionResult()
    {
        QFETCH(LoopbackHttpReply, reply);
        QFETCH(bool, success);
        QFETCH(QString, result);
        m_server->enqueueReply(reply);
        vrn::UpdateSession session(QStringLiteral("pad.xml"), nullptr);
        QSignalSpy finished(&session, &vrn::UpdateSession::notifySessionFinished);
        QSignalSpy progress(&session, &vrn::UpdateSession::notifySessionProgress);
        session.checkForUpdate();
        session.checkForUpdate();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), success);
        QCOMPARE(session.result(), result);
        for (const QList<QVariant>& step : progress)
            QVERIFY(step.first().toInt() >= 0 && step.first().toInt() <= 100);
        QTest::qWait(20);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(m_server->requestCount(), 1);
    }

    void sessionAddress_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("url");
        QTest::newRow("folder without slash") << "https://info.example.org/files" << "pad.xml"
                                              << "https://info.example.org/files/pad.xml";
        QTest::newRow("folder with slash") << "https://info.example.org/files/" << "pad.xml"
                                           << "https://info.example.org/files/pad.xml";
        QTest::newRow("plain http goes over https") << "http://info.example.org/files" << "pad.xml"
                                                    << "https://info.example.org/files/pad.xml";
        QTest::newRow("this machine in plain http") << "http://127.0.0.1:8080/files" << "pad.xml"
                                                    << "http://127.0.0.1:8080/files/pad.xml";
        QTest::newRow("localhost in plain http") << "http://localhost:8080/files" << "pad.xml"
                                                 << "http://localhost:8080/files/pad.xml";
        QTest::newRow("no file name") << "https://info.example.org/files" << "" << "https://info.example.org/files/";
    }

    void sessionAddress()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, url);
        vrn::HelpManager::instance()->setVelmora_PADFileBaseURL(folder);
        vrn::UpdateSession session(file, nullptr);
        QCOMPARE(session.url(), QUrl(url));
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("local file") << QString("file:///etc");
        QTest::newRow("ftp") << QString("ftp://127.0.0.1/files");
        QTest::newRow("no host") << QString("files");
    }

    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, folder);
        vrn::HelpManager::instance()->setVelmora_PADFileBaseURL(folder);
        BoxWatcher watcher;
        m_service->checkForUpdates(false);
        waitUntilIdle();
        QCOMPARE(watcher.shown.size(), 1);
        QCOMPARE(watcher.shown.first().kind, QStringLiteral("failed"));
    }

    void withoutInitTheFolderAloneIsAsked()
    {
        vrn::UpdateService::registerInstance(nullptr);
        static_cast<TestApplication*>(qApp)->clearSettings();
        m_service = new ClockedService;
        vrn::UpdateService::registerInstance(m_service);
        QVERIFY(m_service->padFile().isEmpty());
        m_service->checkForUpdates(true);
        waitUntilIdle();
        QCOMPARE(m_server->lastRequest().path, QByteArray("/files/"));
        vrn::UpdateService::registerInstance(nullptr);
        m_service = nullptr;
        QVERIFY(settings()->allKeys().isEmpty());
    }

    void nextCheckDates_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<QDateTime>("next");
        QTest::addColumn<bool>("timerStarted");
        const QDateTime now(QDate(2026, 1, 31), QTime(12, 0));
        const QDateTime none;
        QTest::newRow("daily") << true << 1 << none << now.addDays(1) << false;
        QTest::newRow("weekly") << true << 7 << none << now.addDays(7) << false;
        QTest::newRow("monthly: a calendar month") << true << 30 << none << QDateTime(QDate(2026, 2, 28), QTime(12, 0))
                                                   << false;
        QTest::newRow("stored interval of 2 days") << true << 2 << none << QDateTime(QDate(2026, 2, 28), QTime(12, 0))
                                                   << false;
        QTest::newRow("stored interval of 0 days") << true << 0 << none << QDateTime(QDate(2026, 2, 28), QTime(12, 0))
                                                   << false;
        QTest::newRow("stored negative interval") << true << -7 << none
                                                  << QDateTime(QDate(2026, 2, 28), QTime(12, 0)) << false;
        QTest::newRow("date in the future is kept") << true << 7 << now.addDays(2) << now.addDays(2) << false;
        QTest::newRow("date in the past is kept, check due") << true << 7 << now.addDays(-2) << now.addDays(-2)
                                                             << true;
        QTest::newRow("date now is due") << true << 7 << now << now << true;
        QTest::newRow("automatic checks off") << false << 7 << none << none << false;
        QTest::newRow("automatic checks off, old date") << false << 7 << now.addDays(-2) << now.addDays(-2) << false;
    }

    void nextCheckDates()
    {
        QFETCH(bool, automatic);
        QFETCH(int, interval);
        QFETCH(QDateTime, stored);
        QFETCH(QDateTime, next);
        QFETCH(bool, timerStarted);
        settings()->setValue(QStringLiteral("/update/isAutomatic"), automatic);
        settings()->setValue(QStringLiteral("/update/checkInterval"), interval);
        if (stored.isValid())
            settings()->setValue(QStringLiteral("/update/nextCheck"), stored);
        m_service->init(settings());
        m_service->checkForUpdatesInBackground();
        QCOMPARE(m_service->nextCheckDate(), next);
        QCOMPARE(m_service->timer() && m_service->timer()->isActive(), timerStarted);
        if (timerStarted) {
            QCOMPARE(m_service->timer()->interval(), 60000);
            QVERIFY(m_service->timer()->isSingleShot());
        }
        QVERIFY(m_server->requestCount() == 0);
        if (automatic)
            QCOMPARE(settings()->value(QStringLiteral("/update/nextCheck")).toDateTime(), next);
    }

    void dueTimerRunsASilentCheck()
    {
        settings()->setValue(QStringLiteral("/update/nextCheck"), m_service->now.addDays(-1));
        m_service->init(settings());
        m_service->checkForUpdatesInBackground();
        QVERIFY(m_service->timer()->isActive());
        m_server->enqueueReply(LoopbackHttpReply::ok(padFile("2.0.0"), "text/xml"));
        BoxWatcher watcher;
        m_service->timer()->start(0);
        QVERIFY(m_server->waitForRequests(1));
        waitUntilIdle();
        QVERIFY(watcher.shown.isEmpty());
        // After a check the next one is an interval ahead of it.
        QCOMPARE(m_service->nextCheckDate(), QDateTime(QDate(2026, 2, 28), QTime(12, 0)));
        QCOMPARE(settings()->value(QStringLiteral("/update/nextCheck")).toDateTime(), m_service->nextCheckDate());
        QVERIFY(!m_service->timer()->isActive());
    }

    void failedCheckMovesTheScheduleOn()
    {
        m_service->serviceSettingsDidChange(true, vrn::UpdateService::Daily);
        m_service->now = m_service->now.addDays(5);
        m_server->enqueueReply(LoopbackHttpReply::withStatus(404));
        m_service->checkForUpdates(true);
        waitUntilIdle();
        QCOMPARE(m_service->nextCheckDate(), m_service->now.addDays(1));
    }

    void settingsAreWrittenWhenTheyChange_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("storedInterval");
        QTest::addColumn<QDateTime>("storedNext");
        const QDateTime now(QDate(2026, 1, 31), QTime(12, 0));
        QTest::newRow("off, weekly") << false << 7 << 7 << QDateTime();
        QTest::newRow("on, weekly") << true << 7 << 7 << now.addDays(7);
        QTest::newRow("on, daily") << true << 1 << 1 << now.addDays(1);
        QTest::newRow("on, no interval chosen") << true << 0 << 30 << QDateTime(QDate(2026, 2, 28), QTime(12, 0));
    }

    void settingsAreWrittenWhenTheyChange()
    {
        QFETCH(bool, automatic);
        QFETCH(int, interval);
        QFETCH(int, storedInterval);
        QFETCH(QDateTime, storedNext);
        settings()->setValue(QStringLiteral("/update/nextCheck"), m_service->now.addDays(-3));
        m_service->init(settings());
        m_service->serviceSettingsDidChange(automatic, static_cast<vrn::UpdateService::UpdateInterval>(interval));

        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(settings()->value(QStringLiteral("/update/isAutomatic")).toBool(), automatic);
            QCOMPARE(settings()->value(QStringLiteral("/update/checkInterval")).toInt(), storedInterval);
            QCOMPARE(settings()->contains(QStringLiteral("/update/nextCheck")), storedNext.isValid());
            QCOMPARE(settings()->value(QStringLiteral("/update/nextCheck")).toDateTime(), storedNext);
            // And the same once the service is gone.
            vrn::UpdateService::registerInstance(nullptr);
            m_service = nullptr;
        }
    }

    void versions_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QList<int>>("split");
        QTest::newRow("patch") << "2.0.0" << "2.0.1" << true << QList<int>{2, 0, 1};
        QTest::newRow("fourth part") << "2.0.0" << "2.0.0.9" << false << QList<int>{2, 0, 0, 9};
        QTest::newRow("minor") << "2.0.0" << "2.1" << true << QList<int>{2, 1, 0};
        QTest::newRow("older") << "2.0.0" << "1.9.9" << false << QList<int>{1, 9, 9};
        QTest::newRow("same") << "2.0.0" << "2.0.0" << false << QList<int>{2, 0, 0};
        QTest::newRow("non-numeric part") << "2.0.0" << "2.x.1" << true << QList<int>{2, 0, 1};
        QTest::newRow("tens") << "1.9" << "1.10" << true << QList<int>{1, 10, 0};
        QTest::newRow("empty") << "0.0.1" << "" << false << QList<int>{0, 0, 0};
    }

    void versions()
    {
        QFETCH(QString, current);
        QFETCH(QString, latest);
        QFETCH(bool, newer);
        QFETCH(QList<int>, split);
        QString latestCopy = latest;
        QCOMPARE(m_service->compareVersions(current, latestCopy), newer);
        QCOMPARE(latestCopy, latest);
        QCOMPARE(m_service->splitVersionString(latest), split);
    }

    void padDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("version");
        QTest::newRow("nested anywhere") << "<a><b><c><Program_Version>1.2.3</Program_Version></c></b></a>"
                                         << "1.2.3";
        QTest::newRow("first of two") << "<a><Program_Version>1</Program_Version><Program_Version>2</Program_Version></a>"
                                      << "1";
        QTest::newRow("none") << "<a/>" << "0";
        QTest::newRow("not xml") << "Program_Version: 3" << "0";
        QTest::newRow("unclosed") << "<a><Program_Version>4.0" << "0";
    }

    void padDocument()
    {
        QFETCH(QString, text);
        QFETCH(QString, version);
        vrn::PADFileDocument document(text);
        QCOMPARE(document.programVersion(), version);
        QCOMPARE(document.value(QStringLiteral("Missing"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    }

    void updateAction()
    {
        QObject receiver;
        QAction* action = m_service->checkForUpdateAction(14, &receiver, QString());
        QCOMPARE(action->parent(), &receiver);
        QCOMPARE(action->text(), QStringLiteral("Check for Updates..."));
        QCOMPARE(action->toolTip(), QStringLiteral("Check for software updates."));
        QCOMPARE(action->data(), QVariant(14));
        QVERIFY(action->isEnabled());

        vrn::HelpManager manager;
        QSignalSpy requested(&manager, &vrn::HelpManager::requestCheckForUpdates);
        m_service->checkForUpdateAction(14, &manager, QStringLiteral("1checkForUpdates()"))->trigger();
        QCOMPARE(requested.count(), 1);
    }

    void sharedInstance()
    {
        QCOMPARE(vrn::UpdateService::instance(), m_service);
        QPointer<vrn::UpdateService> guard = m_service;
        vrn::UpdateService::registerInstance(m_service);
        QVERIFY(!guard.isNull());
        vrn::UpdateService::registerInstance(nullptr);
        m_service = nullptr;
        QVERIFY(guard.isNull());
        vrn::UpdateService* created = vrn::UpdateService::instance();
        QVERIFY(created);
        QCOMPARE(vrn::UpdateService::instance(), created);
        QCOMPARE(created->latestVersion(), QStringLiteral("2.0.0"));
        QCOMPARE(created->checkInterval(), vrn::UpdateService::Monthly);
        QVERIFY(created->isAutomaticCheckEnabled());

        created->setPadFile(QStringLiteral("changed.xml"));
        delete created;
        QVERIFY(vrn::UpdateService::instance()->padFile().isEmpty());
    }
};

SPIRELLE_TEST_MAIN(TestUpdateService)
#include "tst_updateservice.moc"
