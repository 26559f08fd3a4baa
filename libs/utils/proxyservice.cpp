/*
 * Holds the proxy configuration in a QSettings store and the proxy password in a credential store,
 * and keeps an in-memory manual HTTP proxy in step with both. init reads everything into that
 * proxy; each setter writes its setting and updates the proxy, and setProxy hands that proxy, or
 * the default, to a network manager. authenticate asks the user for a log-in through a dialog. One
 * process-wide instance is made on first use or registered explicitly.
 */
#include "proxyservice.h"

#include "authenticationdialog.h"
#include "keychaincredentialstore.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSettings>
#include <QUrl>

namespace vrn {

namespace {

const char* const ConfigKey = "/net/proxy/proxyConfig";
const char* const ServerKey = "/net/proxy/web_server";
const char* const PortKey = "/net/proxy/web_port";
const char* const UserKey = "/net/proxy/name";
const char* const ClearPasswordKey = "/net/proxy/auth";  // written by older versions only
const char* const AuthRequiredKey = "/net/proxy/authRequired";

// Key of the password inside the credential store, not a settings key.
const char* const PasswordStoreKey = "net/proxy/password";

ProxyService* s_instance = nullptr;

} // namespace

ProxyService::ProxyService(QObject* parent)
    : QObject(parent)
{
}

ProxyService::~ProxyService()
{
    delete m_manualProxy;
    delete m_store;
    if (s_instance == this)
        s_instance = nullptr;
}

ProxyService* ProxyService::instance()
{
    // Created without a parent; it lives until registerInstance replaces it.
    if (!s_instance)
        registerInstance(new ProxyService(nullptr));
    return s_instance;
}

void ProxyService::registerInstance(ProxyService* service)
{
    if (s_instance == service)
        return;
    ProxyService* previous = s_instance;
    // The switch comes before the delete so the old service's destructor sees it is no longer the
    // instance and leaves the new pointer alone.
    s_instance = service;
    delete previous;
}

void ProxyService::init(QSettings* settings)
{
    // Order matters: the settings come first so the getters read them, and the new proxy exists
    // before proxyPassword runs, whose last fallback reads this proxy's still empty password.
    m_settings = settings;
    delete m_manualProxy;
    m_manualProxy = new QNetworkProxy(QNetworkProxy::HttpProxy);
    m_manualProxy->setHostName(proxyWebServer());
    m_manualProxy->setPort(portFromText(proxyWebServerPort()));
    m_manualProxy->setUser(proxyUsername());
    m_manualProxy->setPassword(proxyPassword());
}

void ProxyService::setCredentialStore(CredentialStore* store)
{
    if (store == m_store)
        return;
    delete m_store;
    m_store = store;
}

CredentialStore* ProxyService::credentialStore() const
{
    // Created lazily from a const getter, which is why the member is mutable; the store is named
    // after the application.
    if (!m_store)
        m_store = new KeychainCredentialStore(QCoreApplication::applicationName());
    return m_store;
}

QString ProxyService::setting(const char* key) const
{
    return m_settings ? m_settings->value(QLatin1String(key)).toString() : QString();
}

void ProxyService::writeSetting(const char* key, const QVariant& value)
{
    if (m_settings)
        m_settings->setValue(QLatin1String(key), value);
}

int ProxyService::proxyConfig() const
{
    // No settings and no stored value both mean 0, a direct connection.
    return m_settings ? m_settings->value(QLatin1String(ConfigKey), 0).toInt() : 0;
}

QString ProxyService::proxyWebServer() const
{
    return setting(ServerKey);
}

QString ProxyService::proxyWebServerPort() const
{
    return setting(PortKey);
}

QString ProxyService::proxyUsername() const
{
    return setting(UserKey);
}

QString ProxyService::proxyPassword() const
{
    if (!m_settings)
        return QString();
    QString password;
    // Asked before the clear-text setting, so a stored password wins over one an older version
    // left behind.
    const CredentialStore::Status status = credentialStore()->read(QLatin1String(PasswordStoreKey), &password);
    if (status == CredentialStore::Status::Ok)
        return password;

    const QString clearText = setting(ClearPasswordKey);
    if (status == CredentialStore::Status::NotFound && !clearText.isEmpty()) {
        // Move a password that an older version kept in the clear into the
        // store; the settings lose it only once the store holds it.
        if (credentialStore()->write(QLatin1String(PasswordStoreKey), clearText) == CredentialStore::Status::Ok)
            m_settings->remove(QLatin1String(ClearPasswordKey));
        return clearText;
    }
    // Any other store failure: the clear-text password is used but stays in the settings, since
    // the store could not take it.
    if (!clearText.isEmpty())
        return clearText;
    // No store to ask: what was set during this run.
    return m_manualProxy ? m_manualProxy->password() : QString();
}

bool ProxyService::authenticationRequired() const
{
    return m_settings ? m_settings->value(QLatin1String(AuthRequiredKey), false).toBool() : false;
}

void ProxyService::setProxyConfig(int config)
{
    writeSetting(ConfigKey, config);
}

void ProxyService::setAuthenticationRequired(bool required)
{
    writeSetting(AuthRequiredKey, required);
}

void ProxyService::setProxyWebServer(const QString& host)
{
    writeSetting(ServerKey, host);
    if (m_manualProxy)
        m_manualProxy->setHostName(host);
}

bool ProxyService::setProxyWebServerPort(const QString& port)
{
    // A refused port leaves both the setting and the manual proxy unchanged.
    if (!isAcceptablePort(port))
        return false;
    writeSetting(PortKey, port);
    if (m_manualProxy)
        m_manualProxy->setPort(portFromText(port));
    return true;
}

void ProxyService::setProxyUsername(const QString& user)
{
    writeSetting(UserKey, user);
    if (m_manualProxy)
        m_manualProxy->setUser(user);
}

void ProxyService::setProxyPassword(const QString& password)
{
    // An empty password deletes the stored entry rather than storing an empty one.
    if (password.isEmpty())
        credentialStore()->remove(QLatin1String(PasswordStoreKey));
    else
        credentialStore()->write(QLatin1String(PasswordStoreKey), password);
    // A new password supersedes the clear-text one in any case; when no store
    // answers, it is kept for this run only.
    if (m_settings)
        m_settings->remove(QLatin1String(ClearPasswordKey));
    if (m_manualProxy)
        m_manualProxy->setPassword(password);
}

void ProxyService::setProxy(QNetworkAccessManager* manager, const QUrl& /*url*/)
{
    if (!manager)
        return;
    // Configurations 0 and 1, and 2 before init, all get a default-constructed proxy, which Qt
    // treats as the application-wide proxy.
    if (proxyConfig() == 2 && m_manualProxy)
        manager->setProxy(*m_manualProxy);
    else
        manager->setProxy(QNetworkProxy());
}

bool ProxyService::authenticate(const QNetworkProxy& /*proxy*/, QAuthenticator* authenticator, QWidget* parent)
{
    // Held through QPointer because exec runs an event loop in which the parent, and the dialog
    // with it, may be destroyed.
    QPointer<AuthenticationDialog> dialog = new AuthenticationDialog(parent);
    dialog->setUsername(proxyUsername());
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;  // destroyed with its parent while it ran
    // Read before the dialog is deleted; a rejected dialog also gets here and is deleted too.
    const QString user = dialog->username();
    const QString password = dialog->password();
    const bool remember = dialog->rememberPassword();
    delete dialog;
    if (!accepted)
        return false;
    // Only a remembered log-in reaches the settings and the credential store; otherwise it serves
    // this one request.
    if (remember) {
        setProxyUsername(user);
        setProxyPassword(password);
    }
    if (authenticator) {
        authenticator->setUser(user);
        authenticator->setPassword(password);
    }
    return true;
}

bool ProxyService::findAuthenticationForProxy(const QString& /*host*/, int /*port*/, QAuthenticator* /*authenticator*/)
{
    return false;
}

QNetworkProxy ProxyService::networkProxy(const QUrl& /*url*/) const
{
    return QNetworkProxy();
}

void ProxyService::notiyProxyDidChange()
{
    emit notifyProxySettingsDidChanged();
}

quint16 ProxyService::portFromText(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    // Base 10 and range checked: "8080" gives 8080, while "0", "70000", "abc" and an empty text
    // all give 0.
    return ok && port >= 1 && port <= 65535 ? quint16(port) : 0;
}

bool ProxyService::isAcceptablePort(const QString& text)
{
    // An empty text is accepted as no port, but "0" is refused because it converts to 0.
    return text.isEmpty() || portFromText(text) != 0;
}

} // namespace vrn
