/*
 * Starts one GET in the constructor and keeps the body only for a status-200 reply without network
 * error, emitting downloaded() either way.
 */
#include "filedownloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vrn {

FileDownloader::FileDownloader(QUrl url, QNetworkAccessManager* manager, QObject* parent)
    : QObject(parent)
    , m_manager(manager ? manager : new QNetworkAccessManager)
    , m_ownsManager(!manager)
{
    QNetworkReply* reply = m_manager->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, &FileDownloader::fileDownloaded);
}

FileDownloader::~FileDownloader()
{
    // A manager passed in stays the caller's to delete.
    if (m_ownsManager)
        delete m_manager;
}

QByteArray FileDownloader::downloadedData() const
{
    return m_downloadedData;
}

void FileDownloader::fileDownloaded()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // Ignores a call with no reply as its sender.
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    if (reply->error() == QNetworkReply::NoError && status == 200)
        m_downloadedData = body;
    emit downloaded();
    // The reply is deleted later, once control is back in the event loop.
    reply->deleteLater();
}

} // namespace vrn
