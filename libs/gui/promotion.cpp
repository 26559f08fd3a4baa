/*
 * Holds one promotion read from a feed object and decides whether it may be shown. isValid()
 * accepts it only when the title and id are present, the link and picture are http or https
 * addresses with a host, and today lies between the start and end dates.
 */
#include "promotion.h"

#include <QUrl>

namespace vrn {

// QVariant turns a date text into a QDate only in ISO form (yyyy-MM-dd); other text gives an
// invalid date, which isValid() rejects.
Promotion::Promotion(const QMap<QString, QVariant>& object)
    : m_title(object.value(QStringLiteral("title")).toString())
    , m_endDate(object.value(QStringLiteral("field_end_date")).toDate())
    , m_startDate(object.value(QStringLiteral("field_start_date")).toDate())
    , m_promotionURL(object.value(QStringLiteral("field_promotion_link")).toString())
    , m_promotionId(object.value(QStringLiteral("field_promotion_link")).toString())
    , m_imageURL(object.value(QStringLiteral("field_image")).toString())
{
}

QString Promotion::title() const
{
    return m_title;
}

QDate Promotion::startDate() const
{
    return m_startDate;
}

QDate Promotion::endDate() const
{
    return m_endDate;
}

QString Promotion::promotionURL() const
{
    return m_promotionURL;
}

QString Promotion::promotionId() const
{
    return m_promotionId;
}

QString Promotion::imageURL() const
{
    return m_imageURL;
}

bool Promotion::isValid() const
{
    const QDate today = QDate::currentDate();
    return !m_title.isEmpty() && !m_promotionId.isEmpty() && isWebAddress(m_promotionURL) && isWebAddress(m_imageURL)
        && m_startDate.isValid() && m_startDate <= today && m_endDate.isValid() && m_endDate >= today;
}

bool Promotion::isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && !url.host().isEmpty();
}

} // namespace vrn
