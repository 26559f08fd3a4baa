#pragma once

#include "vrnutils_export.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

namespace vrn {

// Fetches one URL, started by the constructor. The body is kept only when
// the server answered with status 200: a failed request or an error page
// leaves the data empty, and downloaded() is emitted in every case.
class VRNUTILS_EXPORT FileDownloader : public QObject
{
    Q_OBJECT
public:
    // Without a manager the downloader makes and owns one.
    FileDownloader(QUrl url, QNetworkAccessManager* manager, QObject* parent = nullptr);
    ~FileDownloader() override;

    QByteArray downloadedData() const;

signals:
    void downloaded();

private slots:
    void fileDownloaded();

private:
    QNetworkAccessManager* m_manager;
    QByteArray m_downloadedData;
    bool m_ownsManager;
};

} // namespace vrn
