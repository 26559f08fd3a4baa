/*
 * Works out the interface language once, at construction, from a "-lang" argument or the system
 * locale, and keeps it as a plain code that every other method reads. The language list is reread
 * from disk on each query (supportedLanguages, isSupported, init, the combo box), so nothing is
 * cached. init installs translations only for a code the list names, while installTranslations
 * itself checks just the code's shape. One registered instance is reached through instance(),
 * which builds a plain one when none was registered.
 */
#include "i18nsupport.h"

#include "fileutils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

namespace vrn {

I18NSupport* I18NSupport::_sInstance = nullptr;

namespace {

// Splits a list line into name and code: "Deutsch :: de" gives "Deutsch " and " de".
const QLatin1String separator("::");

} // namespace

I18NSupport::I18NSupport()
    : m_language(initialLanguageCode(QCoreApplication::arguments(), QLocale::system().name()))
{
}

I18NSupport::~I18NSupport()
{
    if (_sInstance == this)
        _sInstance = nullptr;
}

I18NSupport* I18NSupport::instance()
{
    if (!_sInstance)
        _sInstance = new I18NSupport;
    return _sInstance;
}

void I18NSupport::registerInstance(I18NSupport* support)
{
    if (_sInstance && _sInstance != support)
        delete _sInstance;
    _sInstance = support;
}

QString I18NSupport::initialLanguageCode(const QStringList& arguments, const QString& localeName)
{
    QString code;
    // The first argument is the program, so a "-lang" needs at least a second one; ["app",
    // "-lang", "de"] gives "de", while ["app", "-lang"] or ["app", "-lang", "x/y"] fall through to
    // the locale.
    if (arguments.size() > 1) {
        const int at = arguments.indexOf(QStringLiteral("-lang"));
        if (at >= 0 && at + 1 < arguments.size() && isLanguageCode(arguments.at(at + 1)))
            code = arguments.at(at + 1);
    }
    if (code.isEmpty())
        code = localeName == QLatin1String("zh_CN") ? localeName : localeName.left(2);
    return code;
}

bool I18NSupport::isLanguageCode(const QString& code)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z0-9]{2,4})?$"));
    return shape.match(code).hasMatch();
}

QString I18NSupport::systemLanguage() const
{
    return m_language;
}

void I18NSupport::setSystemLanguage(const QString& code)
{
    m_language = code;
}

QString I18NSupport::languageSupportPath() const
{
    return FileUtils::applicationResourceFolder() + QStringLiteral("/i18n/");
}

QStringList I18NSupport::supportedLanguages() const
{
    QStringList lines;
    QFile file(languageSupportPath() + QStringLiteral("i18n.dat"));
    // A missing or unreadable list yields no lines, so nothing counts as supported and
    // supportedUILanguage answers "en".
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        const QString line = stream.readLine().simplified();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

QString I18NSupport::codeOfLine(const QString& line)
{
    const QStringList parts = line.split(separator);
    // A line without "::" has no code; with more than one "::" the second part is still taken,
    // though the combo box skips such a line.
    if (parts.size() < 2)
        return QString();
    return parts.at(1).simplified();
}

bool I18NSupport::isSupported(const QString& code) const
{
    const QStringList lines = supportedLanguages();
    for (const QString& line : lines) {
        if (codeOfLine(line) == code)
            return true;
    }
    return false;
}

QString I18NSupport::supportedUILanguage() const
{
    if (!m_language.isEmpty() && isSupported(m_language))
        return m_language;
    return QStringLiteral("en");
}

void I18NSupport::populateSupportedLanguageComboBox(QComboBox* comboBox)
{
    const QStringList lines = supportedLanguages();
    for (const QString& line : lines) {
        const QStringList parts = line.split(separator);
        if (parts.size() == 2)
            comboBox->addItem(parts.at(0).trimmed(), parts.at(1).trimmed());
    }
}

void I18NSupport::init()
{
    const QStringList lines = supportedLanguages();
    for (const QString& line : lines) {
        // Codes must match exactly: a current "de_DE" is not found by a "de" line.
        if (codeOfLine(line) == m_language) {
            installTranslations(m_language);
            return;
        }
    }
}

bool I18NSupport::installTranslations(const QString& code)
{
    // Answers true even when nothing is loaded; a code of the wrong shape never becomes part of a
    // file name.
    if (code.isEmpty() || !isLanguageCode(code))
        return true;
    const QString folder = languageSupportPath();
    // Both translators are removed first and reinstalled only after a successful load, so a
    // language whose files are missing leaves none of the previous language's translations active.
    QCoreApplication::removeTranslator(&m_qtTranslator);
    QCoreApplication::removeTranslator(&m_libraryTranslator);
    if (m_qtTranslator.load(QStringLiteral("qt_") + code, folder))
        QCoreApplication::installTranslator(&m_qtTranslator);
    if (m_libraryTranslator.load(QStringLiteral("vrn_") + code, folder))
        QCoreApplication::installTranslator(&m_libraryTranslator);
    return true;
}

QString I18NSupport::localName(const QString& pattern, const QString& fallback) const
{
    // With the pattern "help_%1.html" and the code "de" this tests "help_de.html".
    const QString name = pattern.arg(m_language);
    if (QFileInfo::exists(name))
        return name;
    return fallback;
}

QString I18NSupport::localResourceWithName(const QString& pattern, const QString& fallback) const
{
    const QString folder = FileUtils::applicationResourceFolder() + QLatin1Char('/');
    const QString name = folder + pattern.arg(m_language);
    if (QFileInfo::exists(name))
        return name;
    return folder + fallback;
}

} // namespace vrn
