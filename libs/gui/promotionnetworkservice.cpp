/*
 * Builds the promotion request from the configured service address, a fixed API path, the
 * percent-encoded target and a format query. It sends the request with the access manager and
 * parses the reply in slotFinished(). promotionReceived() is emitted only for a successful reply
 * whose text ends in ']' and whose JSON list starts with a non-empty object; every other outcome
 * emits nothing.
 */
#include "promotionnetworkservice.h"

#include "applicationsettings.h"
#include "json.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrl>

namespace vrn {

const char* const PromotionNetworkService::ServiceUrlKey = "/promotion/serviceURL";
const char* const PromotionNetworkService::CredentialsKey = "/promotion/credentials";
const char* const PromotionNetworkService::DefaultServiceUrl = "https://www.velmora.com";

namespace {

const char* const requestPath = "/d8/api/promotion_rest_api/";
const char* const requestQuery = "?_format=hal_json";

// Falls back to the default value when there are no application settings.
QString setting(const char* key, const QString& defaultValue)
{
    const QSettings* settings = applicationSettings();
    return settings ? settings->value(QLatin1String(key), defaultValue).toString() : defaultValue;
}

} // namespace

PromotionNetworkService::PromotionNetworkService(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

PromotionNetworkService::~PromotionNetworkService() = default;

void PromotionNetworkService::setPromotionTarget(const QString& target)
{
    m_target = target;
}

void PromotionNetworkService::sendPromotionRequest()
{
    sendPromotionRequest(m_target);
}

void PromotionNetworkService::sendPromotionRequest(QString target)
{
    QString base = setting(ServiceUrlKey, QLatin1String(DefaultServiceUrl));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The target is one path segment: encoded, it cannot change the path or
    // the query of the request.
    const QString address = base + QLatin1String(requestPath)
        + QString::fromLatin1(QUrl::toPercentEncoding(target)) + QLatin1String(requestQuery);

    // Example: the target "a/b?c" becomes the segment a%2Fb%3Fc, followed by ?_format=hal_json.
    QNetworkRequest request{QUrl(address)};
    request.setRawHeader("Content-Type", "application/hal+json");
    const QString credentials = setting(CredentialsKey, QString());
    if (!credentials.isEmpty())
        request.setRawHeader("Authorization", "Basic " + credentials.toUtf8().toBase64());

    // The reply belongs to the manager until slotFinished() schedules its deletion.
    QNetworkReply* reply = m_manager->get(request);
    connect(reply, &QNetworkReply::finished, this, &PromotionNetworkService::slotFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &PromotionNetworkService::slotError);
    connect(reply, &QNetworkReply::sslErrors, this, &PromotionNetworkService::slotSslErrors);
}

void PromotionNetworkService::slotError(QNetworkReply::NetworkError error)
{
    Q_UNUSED(error);
}

void PromotionNetworkService::slotSslErrors(QList<QSslError> errors)
{
    Q_UNUSED(errors);
}

void PromotionNetworkService::slotFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const QByteArray body = reply->readAll();
    const bool failed = reply->error() != QNetworkReply::NoError;
    reply->deleteLater();
    // A failed request (no connection, TLS, an error status) carries no
    // promotion, whatever its body holds.
    if (failed)
        return;

    // The text stops at the first NUL byte and is read as Latin-1, so each byte above 127 becomes
    // one character rather than part of a UTF-8 sequence.
    const int end = body.indexOf('\0');
    const QString text = QString::fromLatin1(end < 0 ? body : body.left(end));
    // Only a body ending exactly in ']' is parsed; a trailing newline or space after it rejects
    // the reply.
    if (!text.endsWith(QLatin1Char(']')))
        return;

    // Only the first element counts. An empty array, or a first element that is not an object,
    // yields no signal.
    const QVariantList list = Json::jsonToVariantLatin1(text).toList();
    if (list.isEmpty())
        return;
    const QVariantMap object = list.first().toMap();
    if (object.isEmpty())
        return;
    emit promotionReceived(Promotion(object));
}

} // namespace vrn
