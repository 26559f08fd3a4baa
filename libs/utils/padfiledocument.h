#pragma once

#include "vrnutils_export.h"

#include <QDomDocument>
#include <QString>

namespace vrn {

// A downloaded PAD file (the XML release description a publisher puts on its
// server) and the lookup of its fields.
class VRNUTILS_EXPORT PADFileDocument
{
public:
    // Text that is not well-formed XML leaves the document empty.
    explicit PADFileDocument(const QString& text);
    virtual ~PADFileDocument();

    // The text of the first element of that name anywhere in the document,
    // or the default when there is none.
    QString value(const QString& tagName, const QString& defaultValue) const;
    // The published version, "0" when the file names none.
    QString programVersion() const;

private:
    QDomDocument m_document;
};

} // namespace vrn
