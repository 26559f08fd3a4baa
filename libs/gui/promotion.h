#pragma once

#include "vrngui_export.h"

#include <QDate>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace vrn {

// One promotion of the maker's promotion feed: title, period, target link
// and picture.
class VRNGUI_EXPORT Promotion
{
public:
    Promotion() = default;
    // From one object of the feed; a missing member gives an empty value.
    explicit Promotion(const QMap<QString, QVariant>& object);

    QString title() const;
    QDate startDate() const;
    QDate endDate() const;
    QString promotionURL() const;
    QString promotionId() const;
    QString imageURL() const;

    // Complete and current: every text present, the link and the picture
    // web addresses (http or https), and today within the period (both ends
    // included).
    bool isValid() const;

    // Whether the text is an absolute http or https address; only such
    // addresses from the feed are opened or downloaded.
    static bool isWebAddress(const QString& text);

private:
    QString m_title;
    QDate m_endDate;
    QDate m_startDate;
    QString m_promotionURL;
    QString m_promotionId;
    QString m_imageURL;
};

} // namespace vrn

Q_DECLARE_METATYPE(vrn::Promotion)
