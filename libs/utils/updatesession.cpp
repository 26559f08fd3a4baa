/*
 * Fetches one PAD file over the network and reports the end once. checkForUpdate turns the help
 * manager's base address and the file name into a URL, sends a GET with a transfer timeout and
 * wires up the reply. Every path that can end the session calls finish() first, and only the
 * caller that gets true may signal, so the aborts and errors that follow an ending are ignored.
 */
#include "updatesession.h"

#include "helpmanager.h"
#include "proxyservice.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace vrn {

struct UpdateSessionPrivate
{
    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    QUrl url;
    QString result;
    // done is the once-only flag behind finish(); started makes checkForUpdate one-shot.
    bool done = false;
    bool started = false;
};

namespace {

// A request that moves no bytes for this long fails, so that a server that
// never answers cannot keep a background check running for the whole run.
const int transferTimeoutMs = 60000;

bool isThisMachine(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl padFileUrl(const QString& padFile)
{
    QString address = HelpManager::instance()->velmora_PADFileBaseURL();
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    QUrl url(address + padFile, QUrl::TolerantMode);
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && !isThisMachine(url.host()))
        url.setScheme(QStringLiteral("https"));
    return url;
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // A file: address, an empty base or a URL without a host all fail here.
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace

UpdateSession::UpdateSession(const QString& padFile, QObject* parent)
    : QObject(parent)
    , d(new UpdateSessionPrivate)
{
    d->url = padFileUrl(padFile);
    d->manager = new QNetworkAccessManager(this);
    connect(d->manager, &QNetworkAccessManager::finished, this, &UpdateSession::responseAvailable);
    connect(d->manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &UpdateSession::requestProxyAuthentication);
}

UpdateSession::~UpdateSession()
{
    // Disconnecting first keeps the manager's finished signal from reaching responseAvailable
    // while the session is torn down.
    d->manager->disconnect(this);
    delete d->reply;
}

QUrl UpdateSession::url() const
{
    return d->url;
}

QString UpdateSession::result() const
{
    return d->result;
}

void UpdateSession::checkForUpdate()
{
    if (d->started)
        return;
    d->started = true;
    d->done = false;
    if (!isWebAddress(d->url)) {
        finish();
        d->result = tr("The update address %1 is not a web address.").arg(d->url.toString());
        // Queued, so the finished slot runs after checkForUpdate has returned to its caller, never
        // inside it.
        QMetaObject::invokeMethod(this, "notifySessionFinished", Qt::QueuedConnection, Q_ARG(bool, false));
        return;
    }
    ProxyService::instance()->setProxy(d->manager, d->url);
    QNetworkRequest request(d->url);
    request.setTransferTimeout(transferTimeoutMs);
    d->reply = d->manager->get(request);
    // Parented to the session, so the reply goes with it.
    d->reply->setParent(this);
    connect(d->reply, &QNetworkReply::errorOccurred, this, &UpdateSession::handleError);
    connect(d->reply, &QNetworkReply::sslErrors, this, &UpdateSession::handleSSLError);
    connect(d->reply, &QNetworkReply::downloadProgress, this, &UpdateSession::handleDownloadProgress);
}

void UpdateSession::cancelSession()
{
    if (!d->reply || !finish())
        return;
    // finish() has already run, so the error and finished signals raised by the abort are ignored.
    d->reply->abort();
    emit notifySessionCanceled();
}

bool UpdateSession::finish()
{
    if (d->done)
        return false;
    d->done = true;
    return true;
}

void UpdateSession::fail(const QString& text)
{
    d->result = text;
    emit notifySessionFinished(false);
}

void UpdateSession::responseAvailable(QNetworkReply* reply)
{
    if (reply != d->reply || !finish())
        return;
    if (reply->error() == QNetworkReply::NoError)
        parseResponse(reply);
    else
        fail(reply->errorString());
}

void UpdateSession::parseResponse(QNetworkReply* reply)
{
    // Any status other than 200 fails; a 404, for example, gives The operation failed (404).
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        fail(tr("The operation failed (%1).").arg(status));
        return;
    }
    // Reading one byte past the limit tells a file of exactly 1048576 bytes, which passes, from
    // one of 1048577 bytes, which fails.
    QByteArray body = reply->read(MaximumSize + 1);
    if (body.size() > MaximumSize) {
        fail(tr("The update information is too large."));
        return;
    }
    // The text ends at the first zero byte, if there is one.
    const int end = body.indexOf('\0');
    if (end >= 0)
        body.truncate(end);
    d->result = QString::fromUtf8(body);
    emit notifySessionFinished(true);
}

void UpdateSession::handleDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // Checking done also drops progress that arrives after the session has ended.
    if (d->done || d->reply->error() != QNetworkReply::NoError)
        return;
    if (bytesReceived > MaximumSize || bytesTotal > MaximumSize) {
        finish();
        d->reply->abort();
        fail(tr("The update information is too large."));
        return;
    }
    if (bytesTotal > 0)
        emit notifySessionProgress(static_cast<int>(bytesReceived * 100 / bytesTotal));
}

void UpdateSession::handleError(QNetworkReply::NetworkError)
{
    if (!finish())
        return;
    fail(d->reply->errorString());
}

void UpdateSession::handleSSLError(const QList<QSslError>&)
{
    // Certificate problems are never ignored: the reply fails with its own
    // error, which ends the session through handleError.
}

void UpdateSession::requestProxyAuthentication(const QNetworkProxy&, QAuthenticator*)
{
    // Credentials configured for the proxy went with it; a demand means they
    // are missing or refused, so the check ends without asking.
    if (!d->reply || !finish())
        return;
    // No result text is set on this path, unlike in fail().
    d->reply->abort();
    emit notifySessionFinished(false);
}

} // namespace vrn
