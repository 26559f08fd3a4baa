#pragma once

#include "vrnutils_export.h"

#include <QNetworkProxy>
#include <QObject>
#include <QString>

class QAuthenticator;
class QNetworkAccessManager;
class QSettings;
class QUrl;
class QWidget;

namespace vrn {

class CredentialStore;

// The user's proxy configuration for every request of the libraries. The
// configuration lives in the application's settings under "/net/proxy/";
// the proxy password lives only in the per-user credential store.
class VRNUTILS_EXPORT ProxyService : public QObject
{
    Q_OBJECT
public:
    explicit ProxyService(QObject* parent = nullptr);
    ~ProxyService() override;

    static ProxyService* instance();
    // Makes service the instance; a different earlier instance is deleted.
    static void registerInstance(ProxyService* service);

    // Reads the configuration from settings, which must outlive the service.
    void init(QSettings* settings);

    // Replaces the credential store of the proxy password (owned from now
    // on). Without one the platform's store is used.
    void setCredentialStore(CredentialStore* store);

    // 0: direct connection, 1: auto-detect, 2: manual HTTP proxy.
    int proxyConfig() const;
    QString proxyWebServer() const;
    QString proxyWebServerPort() const;
    QString proxyUsername() const;
    QString proxyPassword() const;
    bool authenticationRequired() const;

    void setProxyConfig(int config);
    void setAuthenticationRequired(bool required);
    void setProxyWebServer(const QString& host);
    // Refuses (stores nothing, returns false) a number outside 1..65535 or
    // text that is no number; an empty text means no port.
    bool setProxyWebServerPort(const QString& port);
    void setProxyUsername(const QString& user);
    void setProxyPassword(const QString& password);

    // Gives manager the proxy to use: the manual proxy for configuration 2,
    // otherwise the application-wide default.
    void setProxy(QNetworkAccessManager* manager, const QUrl& url);

    // Asks the user for the proxy log-in; true when the dialog was accepted
    // and authenticator filled. Remembers the log-in when asked to.
    bool authenticate(const QNetworkProxy& proxy, QAuthenticator* authenticator, QWidget* parent);

    bool findAuthenticationForProxy(const QString& host, int port, QAuthenticator* authenticator);
    QNetworkProxy networkProxy(const QUrl& url) const;

    void notiyProxyDidChange();

    // Port of a port text: 1..65535, or 0 when empty, no number or out of range.
    static quint16 portFromText(const QString& text);
    static bool isAcceptablePort(const QString& text);

signals:
    void notifyProxySettingsDidChanged();

private:
    CredentialStore* credentialStore() const;
    QString setting(const char* key) const;
    void writeSetting(const char* key, const QVariant& value);

    QSettings* m_settings = nullptr;
    QNetworkProxy* m_manualProxy = nullptr;
    mutable CredentialStore* m_store = nullptr;
};

} // namespace vrn
