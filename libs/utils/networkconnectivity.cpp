/*
 * Probes a configurable address with a blocking GET: the address comes from the default, then the
 * application settings, then setServiceUrl, and check waits in a local event loop for the reply or
 * the timeout.
 */
#include "networkconnectivity.h"

#include "applicationsettings.h"
#include "networkreplytimeout.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrl>

namespace vrn {

const char* const NetworkConnectivity::DefaultServiceUrl = "http://www.velmora.com";
const char* const NetworkConnectivity::ServiceUrlKey = "/net/connectivityServiceURL";

NetworkConnectivity::NetworkConnectivity(QObject* parent)
    : QObject(parent)
    , m_serviceUrl(QLatin1String(DefaultServiceUrl))
{
    if (QSettings* settings = applicationSettings())
        m_serviceUrl = settings->value(QLatin1String(ServiceUrlKey), m_serviceUrl).toString();
}

QString NetworkConnectivity::serviceUrl() const
{
    return m_serviceUrl;
}

void NetworkConnectivity::setServiceUrl(const QString& url)
{
    m_serviceUrl = url;
}

bool NetworkConnectivity::check(int msec)
{
    const QNetworkRequest request{QUrl(m_serviceUrl)};
    // A manager per call keeps probes apart; it is freed together with the reply after the loop.
    auto* manager = new QNetworkAccessManager(this);
    QNetworkReply* reply = manager->get(request);
    new NetworkReplyTimeout(reply, msec);

    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply already done or failed would never quit the loop, so waiting is skipped.
    if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Without any HTTP answer, as on timeout or a refused connection, the attribute is empty and
    // reads as 0, so the probe fails; a redirect's 301 fails too.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    manager->deleteLater();
    return status == 200;
}

} // namespace vrn
