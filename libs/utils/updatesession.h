#pragma once

#include "vrnutils_export.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QScopedPointer>
#include <QSslError>

#include <QAuthenticator>

namespace vrn {

struct UpdateSessionPrivate;

// One download of the product's PAD file from the folder the help manager
// names. It ends exactly once: finished (with success or failure) or
// cancelled; every later event of the request is ignored.
//
// The file is fetched over HTTPS with the usual certificate checks (a plain
// http address is taken to its https form; only a server on this machine is
// spoken to in plain http), redirects are not followed, and a reply larger
// than MaximumSize ends the session as failed.
class VRNUTILS_EXPORT UpdateSession : public QObject
{
    Q_OBJECT
public:
    // The largest PAD file accepted, in bytes.
    static const qint64 MaximumSize = 1024 * 1024;

    UpdateSession(const QString& padFile, QObject* parent);
    ~UpdateSession() override;

    // The address the session fetches.
    QUrl url() const;

    // Sends the request; does nothing once it has been sent.
    void checkForUpdate();
    // Abandons the running request.
    void cancelSession();
    // The downloaded file after success, an error text after failure.
    QString result() const;

signals:
    void notifySessionProgress(int percent);
    void notifySessionFinished(bool success);
    void notifySessionCanceled();

private slots:
    void responseAvailable(QNetworkReply* reply);
    void handleDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void handleError(QNetworkReply::NetworkError error);
    void handleSSLError(const QList<QSslError>& errors);
    void requestProxyAuthentication(const QNetworkProxy& proxy, QAuthenticator* authenticator);

private:
    void parseResponse(QNetworkReply* reply);
    // Marks the session done; false when it was done already.
    bool finish();
    void fail(const QString& text);

    QScopedPointer<UpdateSessionPrivate> d;
};

} // namespace vrn
