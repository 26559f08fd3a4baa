/*
 * Turns one base font, fixed at 9.5 points, into sized and weighted copies, and builds escaped
 * rich-text fragments: a coloured span, and a link filled from a resource template with six
 * placeholders in one pass.
 */
#include "uistylehandler.h"

#include <QFile>

namespace vrn {

namespace {

// Safe inside element content and inside attribute values in either quotes.
QString escaped(const QString& text)
{
    // toHtmlEscaped covers &, <, > and the double quote but not the single quote, hence the extra
    // replace: O'Neil & Co becomes O&#39;Neil &amp; Co.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

} // namespace

UIStyleHandler::UIStyleHandler(const QFont& font)
    : m_font(font)
{
    // The widget's family and other attributes are kept but its size is always replaced, so
    // fontBigger(2.0, w) gives 11.5 points whatever size the widget had.
    m_font.setPointSizeF(9.5);
}

QFont UIStyleHandler::createFont(double pointSize, int weight) const
{
    QFont font(m_font);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QFont UIStyleHandler::fontWithSize(double pointSize, int weight) const
{
    return createFont(pointSize, weight);
}

QFont UIStyleHandler::fontWithWeight(int weight) const
{
    // Unlike createFont, this keeps the 9.5-point size and changes only the weight.
    QFont font(m_font);
    font.setWeight(weight);
    return font;
}

QFont UIStyleHandler::fontBigger(double increase, int weight) const
{
    return createFont(m_font.pointSizeF() + increase, weight);
}

QFont UIStyleHandler::fontSmaller(double decrease, int weight) const
{
    return createFont(m_font.pointSizeF() - decrease, weight);
}

QString UIStyleHandler::linkTemplate()
{
    QFile resource(QStringLiteral(":/vrn/template/Url.template"));
    if (!resource.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = resource.readAll();
    // The bytes are read as Latin-1 up to the first zero byte; a missing resource gives an empty
    // string, which makeLink takes as having no template.
    return QString::fromLatin1(bytes.constData());
}

QString UIStyleHandler::makeColoredText(const QString& text, const QString& color)
{
    return QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(escaped(color), escaped(text));
}

QString UIStyleHandler::makeLink(const QString& target, const QString& text, const QFont& font,
                                 const QString& color, bool bold)
{
    const QString linkDocument = linkTemplate();
    if (linkDocument.isEmpty())
        return target;
    // One pass: what a value holds ("%1", "%5B") is never taken for a placeholder.
    return linkDocument.arg(escaped(font.family()), QString::number(font.pointSizeF()),
                            bold ? QStringLiteral("bold") : QStringLiteral("normal"), escaped(target), escaped(color),
                            escaped(text));
}

QString UIStyleHandler::makeLink(const QString& address, const QFont& font, const QString& color, bool bold)
{
    return makeLink(QStringLiteral("http://") + address, address, font, color, bold);
}

} // namespace vrn
