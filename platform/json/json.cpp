#include "json.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace vrn {

QVariant Json::jsonToVariantLatin1(const QString& text)
{
    // Every character stands for one byte of the original document, so the
    // Latin-1 form gives those bytes back; the reader decodes them as UTF-8.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toLatin1(), &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return QVariant();
    return document.toVariant();
}

} // namespace vrn
