/*
 * Thin static wrappers over Qt for message boxes, percent-encoding, opening URLs, locale and
 * system names, and dotted version numbers. The three display*Message helpers differ only in the
 * icon they pass to displayMessage. compareVersionStrings relies on splitVersionString padding
 * every result to at least three components, so indexes 0 to 2 always exist.
 */
#include "utils.h"

#include "systeminfo.h"

#include <QDesktopServices>
#include <QLocale>
#include <QStringList>
#include <QUrl>

namespace vrn {

void Utils::displayMessage(QWidget* parent, const QString& text, const QString& informativeText,
                           QMessageBox::Icon icon)
{
    QMessageBox box(parent);
    box.setIcon(icon);
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Ok);
    // exec blocks in a local event loop until Ok is pressed, and the stack-owned box is destroyed
    // on return.
    box.exec();
}

void Utils::displayInfoMessage(QWidget* parent, const QString& text, const QString& informativeText)
{
    displayMessage(parent, text, informativeText, QMessageBox::Information);
}

void Utils::displayWarningMessage(QWidget* parent, const QString& text, const QString& informativeText)
{
    displayMessage(parent, text, informativeText, QMessageBox::Warning);
}

void Utils::displayErrorMessage(QWidget* parent, const QString& text, const QString& informativeText)
{
    displayMessage(parent, text, informativeText, QMessageBox::Critical);
}

QString Utils::decodeURL(const QByteArray& encoded)
{
    return QUrl::fromPercentEncoding(encoded);
}

QString Utils::encodeURL(const QString& text)
{
    // toPercentEncoding yields only ASCII bytes, so reading them as Latin-1 reproduces them
    // exactly.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool Utils::launchDefaultBrowser(const QString& url)
{
    // TolerantMode lets QUrl accept common slips in typed addresses, such as unescaped spaces.
    return QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

void Utils::launchDefaultApplication(const QString& path)
{
    Q_UNUSED(path)
}

QString Utils::canonicalLanguageKey()
{
    return QLocale::languageToString(QLocale().language());
}

QString Utils::os()
{
    return sys::systemName();
}

QString Utils::osVersionString()
{
    const QString version = sys::systemVersion();
    return version.isEmpty() ? QStringLiteral("Unkown") : version;
}

QList<int> Utils::splitVersionString(const QString& version)
{
    QList<int> components;
    const QStringList parts = version.split(QLatin1Char('.'));
    for (const QString& part : parts) {
        bool ok = false;
        // A part that is not a decimal integer, such as "3b" or the empty piece in "1..2", counts
        // as 0.
        const int value = part.toInt(&ok, 10);
        components.append(ok ? value : 0);
    }
    // "1.2" gives [1, 2, 0], and an empty string gives [0, 0, 0] because splitting it yields one
    // empty part.
    while (components.size() < 3)
        components.append(0);
    return components;
}

int Utils::compareVersionStrings(const QString& a, QString& b)
{
    const QList<int> left = splitVersionString(a);
    const QList<int> right = splitVersionString(b);
    for (int i = 0; i < 3; ++i) {
        if (left.at(i) < right.at(i))
            return -1;
        if (left.at(i) > right.at(i))
            return 1;
    }
    return 0;
}

std::string Utils::toStdString(const QString& text)
{
    // Each character becomes one byte, so the result is Latin-1 text, not UTF-8.
    const QByteArray bytes = text.toLatin1();
    // Passing the size keeps embedded NUL bytes that a C-string constructor would stop at.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace vrn
