/*
 * Sends one newsletter sign-up as a form POST to a configurable service address and reports
 * success or failure by signal. subscribe applies the shared proxy setting, posts and arms a
 * timeout; the manager's finished signal then lands in responseAvailable. m_busy and m_reply tie
 * each signal to the request in flight, so a second subscribe while one runs is ignored.
 */
#include "subscriptionservice.h"

#include "applicationsettings.h"
#include "networkreplytimeout.h"
#include "proxyservice.h"
#include "utils.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QStringList>

namespace vrn {

const char* const SubscriptionService::DefaultServiceUrl = "https://www.velmora.com/vrnServices/subscribe.php";
const char* const SubscriptionService::ServiceUrlKey = "/net/subscriptionServiceURL";

SubscriptionService::SubscriptionService(QWidget* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_serviceUrl(QString::fromLatin1(DefaultServiceUrl))
{
    if (QSettings* settings = applicationSettings())
        m_serviceUrl = QUrl(settings->value(QLatin1String(ServiceUrlKey), m_serviceUrl.toString()).toString());
    connect(m_manager, &QNetworkAccessManager::finished, this, &SubscriptionService::responseAvailable);
    connect(m_manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &SubscriptionService::requestProxyAuthentication);
}

SubscriptionService::~SubscriptionService()
{
    // No signal follows a request that is dropped with the service.
    m_manager->disconnect(this);
    // The reply is the service's child; deleting it here takes its timeout object with it.
    delete m_reply;
}

QUrl SubscriptionService::serviceUrl() const
{
    return m_serviceUrl;
}

void SubscriptionService::setReplyTimeout(int msec)
{
    m_replyTimeoutMs = msec;
}

void SubscriptionService::subscribe(const QString& email, const QString& name)
{
    if (m_busy)
        return;
    m_busy = true;
    ProxyService::instance()->setProxy(m_manager, m_serviceUrl);

    const QStringList fields = {
        QStringLiteral("name=") + Utils::encodeURL(name),
        QStringLiteral("email=") + Utils::encodeURL(email),
        QStringLiteral("app=") + Utils::encodeURL(QCoreApplication::applicationName()),
        QStringLiteral("app_version=") + Utils::encodeURL(QCoreApplication::applicationVersion()),
        QStringLiteral("os=") + Utils::encodeURL(Utils::os()),
        QStringLiteral("os_version=") + Utils::encodeURL(Utils::osVersionString()),
    };
    QNetworkRequest request(m_serviceUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // Each value is URL-encoded and the fields joined with '&', matching the content type set
    // above.
    m_reply = m_manager->post(request, fields.join(QLatin1Char('&')).toLatin1());
    // Reparented to the service so an unfinished reply is deleted with it.
    m_reply->setParent(this);
    new NetworkReplyTimeout(m_reply, m_replyTimeoutMs);
}

void SubscriptionService::responseAvailable(QNetworkReply* reply)
{
    // Replies other than the one in flight are ignored.
    if (!m_busy || reply != m_reply)
        return;
    m_busy = false;
    // Transport success alone is not enough: the HTTP status must be exactly 200.
    const bool done = reply->error() == QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    // deleteLater, not delete, because the reply is still emitting the signal that led here.
    m_reply->deleteLater();
    m_reply = nullptr;
    if (done)
        emit notifyRequestDone();
    else
        emit notifyErrorOccured(tr("Cannot subscribe newsletter! Please verify that you are connected to the Internet or try again later."));
}

void SubscriptionService::requestProxyAuthentication(const QNetworkProxy& proxy, QAuthenticator* authenticator)
{
    if (!m_reply || !m_busy)
        return;
    // m_reply is checked again because the dialog's event loop can deliver finished meanwhile,
    // which clears it; a refused log-in aborts the request, which then ends in responseAvailable
    // as a failure.
    if (!ProxyService::instance()->authenticate(proxy, authenticator, qobject_cast<QWidget*>(parent())) && m_reply)
        m_reply->abort();
}

} // namespace vrn
