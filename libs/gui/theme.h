#pragma once

#include "vrngui_export.h"

#include <QColor>
#include <QIcon>
#include <QMap>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

class QStyle;

namespace vrn {

// A visual theme read from an INI file: named colours ("Palette"), icon paths
// ("Icons") and style sheets ("Stylesheets", files whose $name$ placeholders
// are filled with the theme's colours and icon paths). It hands out a style
// and palettes for the host to apply; it applies nothing itself. Until a file
// is loaded (and again after clear()) it answers with the application's own
// style and palette as they were when the theme was created.
class VRNGUI_EXPORT Theme : public QObject
{
public:
    enum Highligh {
        PaletteHighlight = 0,
        BlueHighlight = 1
    };

    explicit Theme(QObject* parent = nullptr);
    Theme(const QString& fileName, Highligh highlight, QObject* parent = nullptr);
    ~Theme() override;

    void init(const QString& fileName, Highligh highlight);
    void load(const QString& fileName);
    void clear();
    void updatePalettes();

    void setHighlight(Highligh highlight);
    Highligh highligh() const;
    QColor highlightColor() const;

    // Owned by the theme unless a host hands one to the application.
    QStyle* style() const;
    QPalette palette() const;
    QPalette menuPalette() const;

    QString namedColor(const QString& name) const;
    void setNamedColor(const QString& name, const QString& color);
    QColor color(const QString& name, QPalette::ColorRole role) const;

    QString iconPath(const QString& name) const;
    void setIconPath(const QString& name, const QString& path);
    QIcon icon(const QString& name) const;

    QString namedStylesheet(const QString& name) const;
    void setNamedStylesheet(const QString& name, const QString& text);
    void loadStylesheet(const QString& name, const QString& fileName);
    // Every stored sheet, in the order of their names, joined without separator.
    QString stylesheet() const;

    QString readTextFile(const QString& fileName) const;

private:
    QMap<QString, QString> m_colors;
    QMap<QString, QString> m_iconPaths;
    QMap<QString, QString> m_stylesheets;
    bool m_nativeMode = true;
    QPointer<QStyle> m_themeStyle;
    QPointer<QStyle> m_nativeStyle;
    QPalette m_themePalette;
    QPalette m_themeMenuPalette;
    QPalette m_nativePalette;
    Highligh m_highlight = PaletteHighlight;
};

} // namespace vrn
