#pragma once

#include <QNetworkReply>
#include <QSignalSpy>

// Waits, bounded, for a reply to finish; false when it never does.
inline bool finishes(QNetworkReply* reply, int timeoutMs = 10000)
{
    if (reply->isFinished())
        return true;
    QSignalSpy finished(reply, &QNetworkReply::finished);
    return finished.wait(timeoutMs);
}
