#pragma once

#include "vrnutils_export.h"

#include <QObject>

class QNetworkReply;

namespace vrn {

// Stops a reply that is still running after a given time. Lives as the
// reply's child, so it goes with the reply; create it with new right after
// sending the request and never delete it.
class VRNUTILS_EXPORT NetworkReplyTimeout : public QObject
{
    Q_OBJECT
public:
    NetworkReplyTimeout(QNetworkReply* reply, int msec);

private slots:
    void onTimeout();
};

} // namespace vrn
