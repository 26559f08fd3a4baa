/*
 * Holds a theme's named colours, icon paths and filled-in style sheets, and derives from them a
 * style and two palettes that the host applies itself. init() makes both styles and takes a
 * snapshot of the application palette. load() then reads the INI groups in a fixed order, because
 * loadStylesheet() substitutes the stored colours and icon paths into each sheet as it is read. A
 * native-mode flag chooses between the native and the theme style and palette in every getter.
 * clear() sets that flag back and empties the maps, and color() and highlightColor() read from
 * whichever palette the flag selects at the time.
 */
#include "theme.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>

namespace vrn {

namespace {

// The fixed opaque colour returned by highlightColor() under BlueHighlight.
const QColor blueHighlight(60, 180, 255, 255);

// The style the theme draws with.
QStyle* createThemeStyle()
{
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

// A new style of the kind the application uses now.
QStyle* createNativeStyle()
{
    const QStyle* current = QApplication::style();
    QStyle* style = nullptr;
    if (current) {
        // Rebuilds the current style by its object name. A style the factory does not know is
        // instantiated through its meta-object, which yields null unless the class has an
        // invokable constructor.
        style = QStyleFactory::create(current->objectName());
        if (!style)
            style = qobject_cast<QStyle*>(current->metaObject()->newInstance());
    }
    // Falls back to the theme's own style when neither way produced one.
    return style ? style : createThemeStyle();
}

// Every key of the group with its value as text, in the store's order.
QList<QPair<QString, QString>> groupEntries(QSettings& settings, const QString& group)
{
    QList<QPair<QString, QString>> entries;
    settings.beginGroup(group);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        entries.append(qMakePair(key, settings.value(key).toString()));
    settings.endGroup();
    return entries;
}

QString placeholder(const QString& name)
{
    // For example, the name "Base" gives the placeholder "$Base$".
    return QStringLiteral("$%1$").arg(name);
}

} // namespace

Theme::Theme(QObject* parent)
    : QObject(parent)
{
    init(QString(), PaletteHighlight);
}

Theme::Theme(const QString& fileName, Highligh highlight, QObject* parent)
    : QObject(parent)
{
    init(fileName, highlight);
}

Theme::~Theme() = default;

void Theme::init(const QString& fileName, Highligh highlight)
{
    // Styles are children of the theme; one handed to the application is
    // taken over by it.
    delete m_nativeStyle;
    delete m_themeStyle;
    // Both styles are rebuilt on every init(). On the first call from a constructor the pointers
    // are still null, and deleting null does nothing.
    m_nativeStyle = createNativeStyle();
    m_nativeStyle->setParent(this);
    // The native palette is the application's palette at this call; later changes to the
    // application palette are not followed.
    m_nativePalette = QApplication::palette();
    m_themeStyle = createThemeStyle();
    m_themeStyle->setParent(this);
    m_highlight = highlight;
    if (!fileName.isEmpty())
        load(fileName);
}

void Theme::load(const QString& fileName)
{
    QSettings file(fileName, QSettings::IniFormat);
    // Groups are read in this order so that colours and icon paths are already stored when each
    // sheet's placeholders are filled. Entries add to or overwrite what the maps hold; nothing is
    // cleared first.
    for (const auto& entry : groupEntries(file, QStringLiteral("Palette")))
        m_colors.insert(entry.first, entry.second);
    for (const auto& entry : groupEntries(file, QStringLiteral("Icons")))
        m_iconPaths.insert(entry.first, entry.second);
    for (const auto& entry : groupEntries(file, QStringLiteral("Stylesheets")))
        loadStylesheet(entry.first, entry.second);
    updatePalettes();
    m_nativeMode = false;
}

void Theme::clear()
{
    m_nativeMode = true;
    m_colors.clear();
    m_stylesheets.clear();
    m_iconPaths.clear();
    updatePalettes();
}

void Theme::updatePalettes()
{
    // In native mode both palettes become copies of the snapshot taken in init().
    if (m_nativeMode) {
        m_themePalette = m_nativePalette;
        m_themeMenuPalette = m_nativePalette;
        return;
    }
    const QBrush highlight(highlightColor());
    // Each of these colours falls back to the current palette's colour for the role when the theme
    // names no colour for it.
    const QBrush base(color(QStringLiteral("Base"), QPalette::Base));
    const QBrush alternateBase(color(QStringLiteral("AlternateBase"), QPalette::AlternateBase));
    const QBrush text(color(QStringLiteral("Text"), QPalette::Text));

    // Both palettes get the same roles here; afterwards only the menu palette's ButtonText and the
    // main palette's link colours set them apart.
    for (QPalette* palette : {&m_themePalette, &m_themeMenuPalette}) {
        palette->setBrush(QPalette::All, QPalette::Window, base);
        palette->setBrush(QPalette::All, QPalette::WindowText, alternateBase);
        palette->setBrush(QPalette::All, QPalette::Base, base);
        palette->setBrush(QPalette::All, QPalette::Button, base);
        palette->setBrush(QPalette::All, QPalette::Text, text);
        palette->setBrush(QPalette::All, QPalette::Light, alternateBase);
        palette->setBrush(QPalette::All, QPalette::Dark, alternateBase);
        palette->setBrush(QPalette::All, QPalette::Mid, alternateBase);
        palette->setBrush(QPalette::All, QPalette::Highlight, alternateBase);
        palette->setBrush(QPalette::All, QPalette::HighlightedText, text);
    }
    m_themeMenuPalette.setBrush(QPalette::All, QPalette::ButtonText, text);
    m_themePalette.setBrush(QPalette::All, QPalette::Link, highlight);
    m_themePalette.setBrush(QPalette::All, QPalette::LinkVisited, highlight);
}

void Theme::setHighlight(Highligh highlight)
{
    m_highlight = highlight;
}

Theme::Highligh Theme::highligh() const
{
    return m_highlight;
}

QColor Theme::highlightColor() const
{
    if (m_highlight == BlueHighlight)
        return blueHighlight;
    // Under PaletteHighlight the colour comes from whichever palette is current, so it can differ
    // before and after load() or clear().
    return palette().color(QPalette::Highlight);
}

QStyle* Theme::style() const
{
    return m_nativeMode ? m_nativeStyle : m_themeStyle;
}

QPalette Theme::palette() const
{
    return m_nativeMode ? m_nativePalette : m_themePalette;
}

QPalette Theme::menuPalette() const
{
    return m_nativeMode ? m_nativePalette : m_themeMenuPalette;
}

QString Theme::namedColor(const QString& name) const
{
    return m_colors.value(name);
}

void Theme::setNamedColor(const QString& name, const QString& color)
{
    m_colors.insert(name, color);
}

QColor Theme::color(const QString& name, QPalette::ColorRole role) const
{
    const QString text = namedColor(name);
    // A stored name that QColor cannot parse gives an invalid colour, not the palette fallback.
    if (!text.isEmpty())
        return QColor(text);
    return palette().color(role);
}

QString Theme::iconPath(const QString& name) const
{
    return m_iconPaths.value(name);
}

void Theme::setIconPath(const QString& name, const QString& path)
{
    m_iconPaths.insert(name, path);
}

QIcon Theme::icon(const QString& name) const
{
    const QString path = iconPath(name);
    // An unknown name gives a null icon rather than one built from an empty path.
    return path.isEmpty() ? QIcon() : QIcon(path);
}

QString Theme::namedStylesheet(const QString& name) const
{
    return m_stylesheets.value(name);
}

void Theme::setNamedStylesheet(const QString& name, const QString& text)
{
    m_stylesheets.insert(name, text);
}

void Theme::loadStylesheet(const QString& name, const QString& fileName)
{
    QString text = readTextFile(fileName);
    // The current highlight colour is stored as "Highlight" before filling, so sheets can use
    // $Highlight$. This overwrites any Palette entry of that name.
    m_colors.insert(QStringLiteral("Highlight"), highlightColor().name());
    // Colours are substituted before icon paths, each map in key order. With a colour and an icon
    // both named "Close", "$Close$" takes the colour's value. A missing file still stores an empty
    // sheet under the name.
    for (auto it = m_colors.constBegin(); it != m_colors.constEnd(); ++it)
        text.replace(placeholder(it.key()), it.value(), Qt::CaseSensitive);
    for (auto it = m_iconPaths.constBegin(); it != m_iconPaths.constEnd(); ++it)
        text.replace(placeholder(it.key()), it.value(), Qt::CaseSensitive);
    m_stylesheets.insert(name, text);
}

QString Theme::stylesheet() const
{
    QString all;
    for (const QString& sheet : m_stylesheets)
        all += sheet;
    return all;
}

QString Theme::readTextFile(const QString& fileName) const
{
    QFile file(fileName);
    // A missing file gives a null string and an unreadable one an empty but non-null string; both
    // count as empty for isEmpty().
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("");
    QTextStream stream(&file);
    return stream.readAll();
}

} // namespace vrn
