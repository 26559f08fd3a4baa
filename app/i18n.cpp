/*
 * Loads the program's own catalogue, fractal_<language> from languageSupportPath(), after the base
 * class's translations; if that catalogue is missing, the result is false.
 */
#include "i18n.h"

#include <QCoreApplication>

I18N::I18N() = default;

I18N::~I18N() = default;

bool I18N::installTranslations(const QString& language)
{
    bool ok = vrn::I18NSupport::installTranslations(language);
    if (ok && !language.isEmpty()) {
        if (m_translator.load(QStringLiteral("fractal_") + language, languageSupportPath()))
            QCoreApplication::installTranslator(&m_translator);
        else
            ok = false;
    }
    return ok;
}
