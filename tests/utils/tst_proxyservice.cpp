/*
 * Tests ProxyService: its settings under /net/proxy/ in QSettings, the password kept in a
 * CredentialStore instead, port parsing, how each configuration sets up a QNetworkAccessManager,
 * and authenticate prompting through AuthenticationDialog. init gives each test a new
 * MemoryCredentialStore and a new registered service but does not initialise the service; tests
 * that need stored values write the settings first and then call init(settings()), since the
 * service reads them at that point. A ModalDialogAnswerer fills or cancels each modal dialog, so
 * authenticate returns without a user.
 */
#include "authenticationdialog.h"
#include "loopbackhttpserver.h"
#include "memorycredentialstore.h"
#include "modaldialoganswerer.h"
#include "proxyservice.h"
#include "testapplication.h"

#include <QAuthenticator>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using vrn::AuthenticationDialog;
using vrn::CredentialStore;
using vrn::MemoryCredentialStore;
using vrn::ProxyService;

namespace {

QSettings* settings()
{
    return static_cast<TestApplication*>(qApp)->settings();
}

// Fills the log-in dialog the way a user would and accepts it.
std::function<void(QWidget*)> logIn(const QString& user, const QString& password, bool remember)
{
    // Captures by value because the lambda runs later, once the dialog opens.
    return [=](QWidget* widget) {
        auto* dialog = qobject_cast<AuthenticationDialog*>(widget);
        // A failing QVERIFY inside the lambda only returns from it.
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("usernameField"))->setText(user);
        dialog->findChild<QLineEdit*>(QStringLiteral("passwordField"))->setText(password);
        dialog->findChild<QCheckBox*>(QStringLiteral("rememberPasswordCheckBox"))->setChecked(remember);
        dialog->accept();
    };
}

} // namespace

class TestProxyService : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        static_cast<TestApplication*>(qApp)->clearSettings();
        // Kept to inspect the secrets the service writes.
        m_store = new MemoryCredentialStore;
        m_service = new ProxyService;
        m_service->setCredentialStore(m_store);
        // Registering replaces the previous test's service, which
        // registerInstanceReplacesTheOldOne shows is then deleted.
        ProxyService::registerInstance(m_service);
    }

    void accessorsBeforeInitGiveDefaults()
    {
        // Never initialised: every getter gives its default and setProxy leaves the manager with a
        // default proxy.
        ProxyService fresh;
        fresh.setCredentialStore(new MemoryCredentialStore);
        QCOMPARE(fresh.proxyConfig(), 0);
        QCOMPARE(fresh.proxyWebServer(), QString());
        QCOMPARE(fresh.proxyWebServerPort(), QString());
        QCOMPARE(fresh.proxyUsername(), QString());
        QCOMPARE(fresh.proxyPassword(), QString());
        QCOMPARE(fresh.authenticationRequired(), false);
        // Setters before init do not change what setProxy applies.
        fresh.setProxyWebServer(QStringLiteral("ignored"));
        fresh.setProxyUsername(QStringLiteral("ignored"));
        QNetworkAccessManager manager;
        fresh.setProxy(&manager, QUrl());
        QCOMPARE(manager.proxy(), QNetworkProxy());
    }

    void settingsRoundTrip()
    {
        m_service->init(settings());
        m_service->setProxyConfig(2);
        m_service->setAuthenticationRequired(true);
        m_service->setProxyWebServer(QStringLiteral("proxy.local"));
        // The return value tells whether the port text was accepted.
        QVERIFY(m_service->setProxyWebServerPort(QStringLiteral("3128")));
        m_service->setProxyUsername(QStringLiteral("ann"));
        m_service->setProxyPassword(QStringLiteral("s\u00e9cret"));

        // Config, flag, server, port and user go to the settings file; the password is not among
        // the keys.
        QCOMPARE(settings()->value("/net/proxy/proxyConfig").toInt(), 2);
        QCOMPARE(settings()->value("/net/proxy/authRequired").toBool(), true);
        QCOMPARE(settings()->value("/net/proxy/web_server").toString(), QStringLiteral("proxy.local"));
        QCOMPARE(settings()->value("/net/proxy/web_port").toString(), QStringLiteral("3128"));
        QCOMPARE(settings()->value("/net/proxy/name").toString(), QStringLiteral("ann"));

        // A second service on the same settings and store sees the same.
        ProxyService other;
        // The password lives only in the store, so the second service gets a copy of the secret in
        // a store of its own; the store key has no leading slash.
        auto* shared = new MemoryCredentialStore;
        QString stored;
        QCOMPARE(m_store->read(QStringLiteral("net/proxy/password"), &stored), CredentialStore::Status::Ok);
        shared->write(QStringLiteral("net/proxy/password"), stored);
        other.setCredentialStore(shared);
        other.init(settings());
        QCOMPARE(other.proxyConfig(), 2);
        QCOMPARE(other.authenticationRequired(), true);
        QCOMPARE(other.proxyWebServer(), QStringLiteral("proxy.local"));
        QCOMPARE(other.proxyWebServerPort(), QStringLiteral("3128"));
        QCOMPARE(other.proxyUsername(), QStringLiteral("ann"));
        QCOMPARE(other.proxyPassword(), QStringLiteral("s\u00e9cret"));

        QNetworkAccessManager manager;
        other.setProxy(&manager, QUrl());
        // Manual config gives an HTTP proxy carrying server, port, user and password.
        QCOMPARE(manager.proxy().type(), QNetworkProxy::HttpProxy);
        QCOMPARE(manager.proxy().hostName(), QStringLiteral("proxy.local"));
        QCOMPARE(manager.proxy().port(), quint16(3128));
        QCOMPARE(manager.proxy().user(), QStringLiteral("ann"));
        QCOMPARE(manager.proxy().password(), QStringLiteral("s\u00e9cret"));
    }

    void passwordNeverReachesTheSettingsFile()
    {
        // Non-ASCII letters and punctuation so the file can be searched for several encodings of
        // it.
        const QString password = QStringLiteral("p\u00e4ss-W0rd!");
        m_service->init(settings());
        m_service->setProxyConfig(2);
        m_service->setProxyUsername(QStringLiteral("ann"));
        m_service->setProxyPassword(password);
        settings()->sync();

        QFile file(settings()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("ann"));  // the file is the one written
        // UTF-8, Base64, Latin-1, an escaped form and a plain fragment must all be absent.
        for (const QByteArray& form : {password.toUtf8(), password.toUtf8().toBase64(), password.toLatin1(),
                                       QByteArray("p\\xe4ss"), QByteArray("W0rd")})
            QVERIFY2(!bytes.contains(form), form.constData());
        QVERIFY(m_store->contains(QStringLiteral("net/proxy/password")));
    }

    void portTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("port");
        // 1 to 65535 are accepted, empty is accepted as port 0, and anything else is refused and
        // reads as 0.
        QTest::newRow("8080") << "8080" << true << 8080;
        QTest::newRow("lowest") << "1" << true << 1;
        QTest::newRow("highest") << "65535" << true << 65535;
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("just above") << "65536" << false << 0;
        QTest::newRow("would wrap to 4464") << "70000" << false << 0;
        QTest::newRow("negative") << "-1" << false << 0;
        QTest::newRow("letters") << "http" << false << 0;
        QTest::newRow("hex") << "0x50" << false << 0;
    }

    void portTable()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, port);
        QCOMPARE(int(ProxyService::portFromText(text)), port);

        // A stored 3128 first, so a refused port shows the old value kept.
        settings()->setValue("/net/proxy/web_port", "3128");
        m_service->init(settings());
        m_service->setProxyConfig(2);
        QCOMPARE(m_service->setProxyWebServerPort(text), accepted);
        // A refused text leaves both the stored text and the applied port at 3128.
        QCOMPARE(m_service->proxyWebServerPort(), accepted ? text : QStringLiteral("3128"));
        QNetworkAccessManager manager;
        m_service->setProxy(&manager, QUrl());
        QCOMPARE(int(manager.proxy().port()), accepted ? port : 3128);

        // A port stored out of range (by hand or an older version) is no port.
        settings()->setValue("/net/proxy/web_port", text);
        m_service->init(settings());
        m_service->setProxy(&manager, QUrl());
        QCOMPARE(int(manager.proxy().port()), port);
    }

    void configurations_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<bool>("manual");
        // Only config 2 sets a proxy; 0, 1 and the unknown 7 leave the default.
        QTest::newRow("direct") << 0 << false;
        QTest::newRow("auto-detect") << 1 << false;
        QTest::newRow("manual") << 2 << true;
        QTest::newRow("unknown") << 7 << false;
    }

    void configurations()
    {
        QFETCH(int, config);
        QFETCH(bool, manual);
        settings()->setValue("/net/proxy/proxyConfig", config);
        settings()->setValue("/net/proxy/web_server", "proxy.local");
        settings()->setValue("/net/proxy/web_port", "8080");
        m_service->init(settings());

        QNetworkAccessManager manager;
        // A stale proxy set first proves setProxy overwrites it in every case.
        manager.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, "stale", 1));
        m_service->setProxy(&manager, QUrl("http://127.0.0.1/"));
        if (manual)
            QCOMPARE(manager.proxy(), QNetworkProxy(QNetworkProxy::HttpProxy, "proxy.local", 8080));
        else
            QCOMPARE(manager.proxy(), QNetworkProxy());
        // The loopback URL gets no proxy from networkProxy in any row, even manual.
        QCOMPARE(m_service->networkProxy(QUrl("http://127.0.0.1/")), QNetworkProxy());
    }

    void manualProxyWithEmptyHost()
    {
        // Manual without a server still yields an HTTP proxy, with an empty host.
        settings()->setValue("/net/proxy/proxyConfig", 2);
        m_service->init(settings());
        QNetworkAccessManager manager;
        m_service->setProxy(&manager, QUrl());
        QCOMPARE(manager.proxy().type(), QNetworkProxy::HttpProxy);
        QCOMPARE(manager.proxy().hostName(), QString());
    }

    void manualProxyFollowsTheSetters()
    {
        settings()->setValue("/net/proxy/proxyConfig", 2);
        m_service->init(settings());
        // Setters after init take effect on the next setProxy without another init.
        m_service->setProxyWebServer(QStringLiteral("later.local"));
        m_service->setProxyWebServerPort(QStringLiteral("81"));
        m_service->setProxyUsername(QStringLiteral("bo"));
        m_service->setProxyPassword(QStringLiteral("pw"));
        QNetworkAccessManager manager;
        m_service->setProxy(&manager, QUrl());
        QCOMPARE(manager.proxy().hostName(), QStringLiteral("later.local"));
        QCOMPARE(manager.proxy().port(), quint16(81));
        QCOMPARE(manager.proxy().user(), QStringLiteral("bo"));
        QCOMPARE(manager.proxy().password(), QStringLiteral("pw"));
    }

    void clearTextPasswordMovesIntoTheStore()
    {
        // The old clear-text key is moved at init: read as the password, written to the store
        // under net/proxy/password and removed from the settings.
        settings()->setValue("/net/proxy/auth", "old-clear");
        m_service->init(settings());
        QCOMPARE(m_service->proxyPassword(), QStringLiteral("old-clear"));
        QVERIFY(!settings()->contains("/net/proxy/auth"));
        QString stored;
        QCOMPARE(m_store->read(QStringLiteral("net/proxy/password"), &stored), CredentialStore::Status::Ok);
        QCOMPARE(stored, QStringLiteral("old-clear"));

        m_service->setProxyPassword(QStringLiteral("new"));
        QCOMPARE(m_service->proxyPassword(), QStringLiteral("new"));
        QVERIFY(!settings()->contains("/net/proxy/auth"));
    }

    void clearTextPasswordStaysWhileNoStoreAnswers()
    {
        settings()->setValue("/net/proxy/auth", "old-clear");
        // With the store unavailable init still reads the old key and leaves it where it is.
        m_store->setAvailable(false);
        m_service->init(settings());
        QCOMPARE(m_service->proxyPassword(), QStringLiteral("old-clear"));
        QVERIFY(settings()->contains("/net/proxy/auth"));  // not lost

        // A new password supersedes it; without a store it lasts this run only.
        m_service->setProxyPassword(QStringLiteral("new"));
        // Setting a password removes the clear-text key even with no store; the new value is only
        // held in memory.
        QVERIFY(!settings()->contains("/net/proxy/auth"));
        QCOMPARE(m_service->proxyPassword(), QStringLiteral("new"));
        settings()->sync();
        QFile file(settings()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("new"));
    }

    void emptyPasswordRemovesTheSecret()
    {
        m_service->init(settings());
        m_service->setProxyPassword(QStringLiteral("pw"));
        // An empty password deletes the store entry instead of storing an empty secret.
        m_service->setProxyPassword(QString());
        QVERIFY(!m_store->contains(QStringLiteral("net/proxy/password")));
        QCOMPARE(m_service->proxyPassword(), QString());
    }

    void authenticate_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("remember");
        QTest::newRow("remembered") << true << true;
        QTest::newRow("not remembered") << true << false;
        QTest::newRow("cancelled") << false << true;
    }

    void authenticate()
    {
        QFETCH(bool, accept);
        QFETCH(bool, remember);
        // The stored user must be offered in the dialog as the prefilled name.
        settings()->setValue("/net/proxy/proxyConfig", 2);
        settings()->setValue("/net/proxy/name", "stored-user");
        m_service->init(settings());
        m_service->setProxyPassword(QStringLiteral("stored-pw"));

        QString prefilled;
        ModalDialogAnswerer answerer;
        answerer.answerWith([&](QWidget* widget) {
            prefilled = widget->findChild<QLineEdit*>(QStringLiteral("usernameField"))->text();
            if (accept)
                logIn(QStringLiteral("  new user "), QStringLiteral(" new pw "), remember)(widget);
            else
                static_cast<QDialog*>(widget)->reject();
        });
        QAuthenticator authenticator;
        authenticator.setUser(QStringLiteral("before"));
        const bool result = m_service->authenticate(QNetworkProxy(), &authenticator, nullptr);
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));

        QCOMPARE(prefilled, QStringLiteral("stored-user"));
        QCOMPARE(result, accept);
        // A cancelled dialog leaves the authenticator untouched: its earlier user stays and its
        // password stays empty.
        QCOMPARE(authenticator.user(), accept ? QStringLiteral("new user") : QStringLiteral("before"));
        QCOMPARE(authenticator.password(), accept ? QStringLiteral(" new pw ") : QString());
        const bool stored = accept && remember;
        // Only an accepted dialog with remember ticked replaces the stored user and password.
        QCOMPARE(m_service->proxyUsername(), stored ? QStringLiteral("new user") : QStringLiteral("stored-user"));
        QCOMPARE(m_service->proxyPassword(), stored ? QStringLiteral(" new pw ") : QStringLiteral("stored-pw"));
        // Authenticating never switches the authRequired setting on.
        QCOMPARE(settings()->value("/net/proxy/authRequired", false).toBool(), false);
    }

    void logInThroughALoopbackProxy()
    {
        LoopbackHttpServer proxy;
        QVERIFY(proxy.listen());
        // The proxy demands credentials, so the manager emits proxyAuthenticationRequired and the
        // lambda routes it to authenticate, whose dialog the answerer fills.
        proxy.requireProxyCredentials(QStringLiteral("ann"), QStringLiteral("pw"));
        proxy.enqueueReply(LoopbackHttpReply::ok("behind the proxy"));
        settings()->setValue("/net/proxy/proxyConfig", 2);
        settings()->setValue("/net/proxy/web_server", "127.0.0.1");
        // The proxy's own port, so manual config points the manager at the loopback server.
        settings()->setValue("/net/proxy/web_port", QString::number(proxy.port()));
        m_service->init(settings());

        QNetworkAccessManager manager;
        connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                [&](const QNetworkProxy& p, QAuthenticator* auth) { m_service->authenticate(p, auth, nullptr); });
        ModalDialogAnswerer answerer;
        answerer.answerWith(logIn(QStringLiteral("ann"), QStringLiteral("pw"), true));
        m_service->setProxy(&manager, QUrl("http://peer.invalid/"));
        // The peer's name is never resolved here; the request goes through the proxy, which
        // records the path.
        QScopedPointer<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl("http://peer.invalid/news"))));
        QSignalSpy finished(reply.data(), &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QVERIFY2(answerer.allAnswered(), qPrintable(answerer.failure()));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("behind the proxy"));
        QCOMPARE(proxy.lastRequest().path, QByteArray("/news"));
        // Remember was ticked, so the password typed in the dialog is now the stored one.
        QCOMPARE(m_service->proxyPassword(), QStringLiteral("pw"));
    }

    void registerInstanceReplacesTheOldOne()
    {
        QPointer<ProxyService> first = ProxyService::instance();
        QCOMPARE(first.data(), m_service);
        // Registering the current instance again must not delete it.
        ProxyService::registerInstance(m_service);  // the same again
        QVERIFY(first);
        auto* second = new ProxyService;
        ProxyService::registerInstance(second);
        // A different instance deletes the old one, so m_service is moved on to avoid a dangling
        // pointer in later tests.
        QVERIFY(!first);
        QCOMPARE(ProxyService::instance(), second);
        m_service = second;
    }

    void findAuthenticationFindsNothing()
    {
        m_service->init(settings());
        QAuthenticator authenticator;
        authenticator.setUser(QStringLiteral("kept"));
        // Returns false and leaves the authenticator's user as it was.
        QVERIFY(!m_service->findAuthenticationForProxy(QStringLiteral("proxy.local"), 8080, &authenticator));
        QCOMPARE(authenticator.user(), QStringLiteral("kept"));
    }

    void notifiesChanges()
    {
        QSignalSpy changed(m_service, &ProxyService::notifyProxySettingsDidChanged);
        // The method is called by its name as it stands; one call emits the signal once.
        m_service->notiyProxyDidChange();
        QCOMPARE(changed.count(), 1);
    }

    void dialogForm()
    {
        AuthenticationDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("vrn__AuthenticationDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Authentication Required"));
        // The dialog's maximum size is pinned to these values.
        QCOMPARE(dialog.maximumSize(), QSize(339, 219));
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("passwordField"))->echoMode(), QLineEdit::Password);
        QVERIFY(!dialog.rememberPassword());
        // setUsername trims the name it is given.
        dialog.setUsername(QStringLiteral(" padded "));
        QCOMPARE(dialog.username(), QStringLiteral("padded"));
    }

private:
    // Not owned here; registerInstance in the next init replaces it.
    ProxyService* m_service = nullptr;
    MemoryCredentialStore* m_store = nullptr;
};

SPIRELLE_TEST_MAIN(TestProxyService)
#include "tst_proxyservice.moc"
