#pragma once

#include "vrnutils_export.h"

#include <QObject>
#include <QUrl>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class QWidget;

namespace vrn {

// Sends one newsletter subscription at a time to the maker's subscription
// service and reports the outcome by exactly one signal per request.
class VRNUTILS_EXPORT SubscriptionService : public QObject
{
    Q_OBJECT
public:
    // The service used unless the settings name another one.
    static const char* const DefaultServiceUrl;
    static const char* const ServiceUrlKey;
    // The longest a request may take before it counts as failed.
    static const int DefaultReplyTimeoutMs = 30000;

    explicit SubscriptionService(QWidget* parent = nullptr);
    ~SubscriptionService() override;

    // Sends the request; does nothing while one is in progress.
    void subscribe(const QString& email, const QString& name);

    QUrl serviceUrl() const;
    void setReplyTimeout(int msec);

signals:
    void notifyRequestDone();
    void notifyErrorOccured(const QString& reason);

private slots:
    void responseAvailable(QNetworkReply* reply);
    void requestProxyAuthentication(const QNetworkProxy& proxy, QAuthenticator* authenticator);

private:
    QNetworkAccessManager* m_manager;
    QNetworkReply* m_reply = nullptr;
    QUrl m_serviceUrl;
    bool m_busy = false;
    int m_replyTimeoutMs = DefaultReplyTimeoutMs;
};

} // namespace vrn
