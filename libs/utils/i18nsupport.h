#pragma once

#include "vrnutils_export.h"

#include <QString>
#include <QStringList>
#include <QTranslator>

class QComboBox;

namespace vrn {

// Decides the language of the user interface and installs the toolkit's and
// this library's translations for it. The languages an installation offers
// are listed in "i18n.dat" in its language folder, one "Name :: code" a line.
// A host derives its own class, adds its translation in installTranslations,
// registers it, sets the stored language and calls init().
class VRNUTILS_EXPORT I18NSupport
{
public:
    // Takes the language from "-lang <code>" on the command line, else from
    // the system locale. The application object must exist.
    I18NSupport();
    // A registered instance that is deleted leaves none registered.
    virtual ~I18NSupport();

    I18NSupport(const I18NSupport&) = delete;
    I18NSupport& operator=(const I18NSupport&) = delete;

    // The registered instance; creates a plain one on first use.
    static I18NSupport* instance();
    // Deletes a different registered instance and registers the given one.
    static void registerInstance(I18NSupport* support);

    QString systemLanguage() const;
    // Installs nothing by itself.
    void setSystemLanguage(const QString& code);

    // The language folder, ending in "/".
    QString languageSupportPath() const;
    // The non-empty lines of the language list, simplified, in file order.
    QStringList supportedLanguages() const;
    bool isSupported(const QString& code) const;
    // The current code when the list names it, else "en".
    QString supportedUILanguage() const;
    // Appends one entry (name, data: code) per well-formed line of the list.
    void populateSupportedLanguageComboBox(QComboBox* comboBox);

    // Installs the translations of the current language when the list names it.
    void init();
    // Loads and installs the toolkit's and this library's translations for
    // the code. An override calls this first, then adds its own.
    virtual bool installTranslations(const QString& code);

    // The pattern with %1 replaced by the current code when that file exists
    // (relative to the current folder), else the fallback.
    QString localName(const QString& pattern, const QString& fallback) const;
    // The same beneath the application's resource folder; the fallback's
    // existence is not tested.
    QString localResourceWithName(const QString& pattern, const QString& fallback) const;

    // The language code from the arguments ("-lang <code>", first one wins)
    // or, failing that, from the locale's name ("de_DE" gives "de"; "zh_CN"
    // stays whole). A "-lang" value that is not shaped like a language code
    // is ignored, as it becomes part of a file name.
    static QString initialLanguageCode(const QStringList& arguments, const QString& localeName);
    // A language code as the translation files are named: two or three
    // letters, optionally "_" and a region or script of two to four letters
    // or digits ("de", "zh_CN", "es_419").
    static bool isLanguageCode(const QString& code);

private:
    static QString codeOfLine(const QString& line);

    QString m_language;
    QTranslator m_qtTranslator;
    QTranslator m_libraryTranslator;

    static I18NSupport* _sInstance;
};

} // namespace vrn
