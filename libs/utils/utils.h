#pragma once

#include "vrnutils_export.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <string>

class QWidget;

namespace vrn {

// Small services every program of the suite may call without creating
// anything: standard message boxes, URL encoding, version numbers and what the
// system says about itself.
class VRNUTILS_EXPORT Utils
{
public:
    Utils() = default;

    // Modal boxes with one Ok button; the texts arrive translated.
    static void displayMessage(QWidget* parent, const QString& text, const QString& informativeText,
                               QMessageBox::Icon icon);
    static void displayInfoMessage(QWidget* parent, const QString& text, const QString& informativeText);
    static void displayWarningMessage(QWidget* parent, const QString& text, const QString& informativeText);
    static void displayErrorMessage(QWidget* parent, const QString& text, const QString& informativeText);

    static QString decodeURL(const QByteArray& encoded);
    // Percent-encodes everything but ASCII letters, digits and "-._~".
    static QString encodeURL(const QString& text);
    // Whether the system accepted to open the address.
    static bool launchDefaultBrowser(const QString& url);
    static void launchDefaultApplication(const QString& path);

    // The English name of the default locale's language.
    static QString canonicalLanguageKey();
    static QString os();
    static QString osVersionString();

    // The dotted components, padded with zeros to at least three.
    static QList<int> splitVersionString(const QString& version);
    // -1, 0 or 1 as a is lower than, equal to or higher than b, by the first
    // three components.
    static int compareVersionStrings(const QString& a, QString& b);

    static std::string toStdString(const QString& text);
};

} // namespace vrn
