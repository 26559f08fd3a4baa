/*
 * Closes a network reply still running once a single-shot timer, started on construction, fires; a
 * reply that has already finished is left alone.
 */
#include "networkreplytimeout.h"

#include <QNetworkReply>
#include <QTimer>

namespace vrn {

NetworkReplyTimeout::NetworkReplyTimeout(QNetworkReply* reply, int msec)
    : QObject(reply)
{
    if (reply)
        QTimer::singleShot(msec, this, &NetworkReplyTimeout::onTimeout);
}

void NetworkReplyTimeout::onTimeout()
{
    auto* reply = qobject_cast<QNetworkReply*>(parent());
    if (reply && reply->isRunning())
        reply->close();
}

} // namespace vrn
