#pragma once

#include "vrnutils_export.h"

#include <QFont>
#include <QString>

namespace vrn {

// Derives label fonts from a widget's font and builds the small rich-text
// pieces labels show: coloured text and links. Every derived font starts from
// the base font at 9.5 points.
class VRNUTILS_EXPORT UIStyleHandler
{
public:
    explicit UIStyleHandler(const QFont& font);

    QFont createFont(double pointSize, int weight) const;
    QFont fontWithSize(double pointSize, int weight) const;
    QFont fontWithWeight(int weight) const;
    QFont fontBigger(double increase, int weight) const;
    QFont fontSmaller(double decrease, int weight) const;

    // The rich-text document a link is built from.
    static QString linkTemplate();
    // The text in the colour (a colour name such as "#ff0000"). Text and
    // colour are shown as they are, never read as markup.
    static QString makeColoredText(const QString& text, const QString& color);
    // A link to the target showing the text in the font's family and size,
    // the colour and, when asked, bold; everything given is escaped. Without
    // the template, the bare target.
    static QString makeLink(const QString& target, const QString& text, const QFont& font, const QString& color,
                            bool bold);
    // A link to "http://" and the address, showing the address.
    static QString makeLink(const QString& address, const QFont& font, const QString& color, bool bold);

private:
    QFont m_font;
};

} // namespace vrn
