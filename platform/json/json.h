#pragma once

#include "vrnjson_export.h"

#include <QString>
#include <QVariant>

namespace vrn {

class VRNJSON_EXPORT Json
{
public:
    // Converts JSON text whose characters are the bytes of the document (the
    // body of a reply read as Latin-1) into variants: an array becomes a
    // QVariantList, an object a QVariantMap of its members, strings text.
    // Malformed text, or a document that is neither array nor object, gives
    // an empty (invalid) value, which converts to an empty list or map.
    static QVariant jsonToVariantLatin1(const QString& text);
};

} // namespace vrn
