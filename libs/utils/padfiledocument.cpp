/*
 * Parses PAD release text into a DOM and reads fields by tag name; text that fails to parse leaves
 * an empty document, so every lookup returns its default.
 */
#include "padfiledocument.h"

#include <QDomElement>
#include <QDomNodeList>

namespace vrn {

PADFileDocument::PADFileDocument(const QString& text)
{
    if (!m_document.setContent(text, false))
        m_document.clear();
}

PADFileDocument::~PADFileDocument() = default;

QString PADFileDocument::value(const QString& tagName, const QString& defaultValue) const
{
    const QDomNodeList elements = m_document.elementsByTagName(tagName);
    if (elements.isEmpty())
        return defaultValue;
    return elements.at(0).toElement().text();
}

QString PADFileDocument::programVersion() const
{
    return value(QStringLiteral("Program_Version"), QStringLiteral("0"));
}

} // namespace vrn
