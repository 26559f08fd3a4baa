/*
 * Tests Theme, which holds a style, palettes, named colours, named stylesheets and icon paths
 * loaded from an INI file with Palette, Icons and Stylesheets groups. With no file, the theme uses
 * its own instance of the application's style class and the application palette. Loading switches
 * the style to Fusion, but the palettes change only when updatePalettes runs. Stylesheets are read
 * from the files the INI names, and their $Name$ placeholders are replaced from the named colours
 * and icons. clear returns everything to the native state.
 */
#include "theme.h"

#include "testapplication.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

using vrn::Theme;

namespace {

// QVERIFY in a void helper returns only from the helper on failure; the failure is recorded and
// the calling test goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT
private slots:
    void nativeModeUsesApplicationStyleAndPalette();
    void firstLoadKeepsNativePalette();
    void placeholdersReplaced_data();
    void placeholdersReplaced();
    void missingSheetFileStoresEmptySheet();
    void colourFallsBackToPalette();
    void sheetsJoinedInNameOrder();
    void clearReturnsToNativeMode();
    void iconsFromPaths();
};

void TestTheme::nativeModeUsesApplicationStyleAndPalette()
{
    Theme theme;
    QVERIFY(theme.style());
    QCOMPARE(theme.style()->metaObject()->className(), QApplication::style()->metaObject()->className());
    // The theme uses the same style class as the application, but a separate instance.
    QVERIFY(theme.style() != QApplication::style());
    QCOMPARE(theme.palette(), QApplication::palette());
    QCOMPARE(theme.menuPalette(), QApplication::palette());
}

void TestTheme::firstLoadKeepsNativePalette()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("theme.ini");
    writeFile(file, "[Palette]\nBase=#102030\nAlternateBase=#405060\nText=#eeeeee\n");

    Theme theme;
    const QPalette native = theme.palette();
    // Loading alone leaves the palette untouched.
    theme.load(file);
    QCOMPARE(theme.palette(), native);
    QCOMPARE(theme.style()->objectName().toLower(), QStringLiteral("fusion"));

    // Only now are the file's colours applied: Base becomes the Window colour and AlternateBase
    // the WindowText colour, while Text also supplies HighlightedText and the menu palette's
    // ButtonText.
    theme.updatePalettes();
    const QPalette palette = theme.palette();
    QCOMPARE(palette.color(QPalette::Window), QColor("#102030"));
    QCOMPARE(palette.color(QPalette::WindowText), QColor("#405060"));
    QCOMPARE(palette.color(QPalette::Text), QColor("#eeeeee"));
    QCOMPARE(palette.color(QPalette::HighlightedText), QColor("#eeeeee"));
    QCOMPARE(theme.menuPalette().color(QPalette::ButtonText), QColor("#eeeeee"));
}

void TestTheme::placeholdersReplaced_data()
{
    QTest::addColumn<int>("highlight");
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("expected");

    QTest::newRow("colour and icon")
        << int(Theme::PaletteHighlight) << QByteArray("QLabel { color: $Text$; image: url($Logo$); }")
        << QStringLiteral("QLabel { color: #eeeeee; image: url(:/pictures/logo.png); }");
    // Placeholder names are matched case-sensitively, so $text$ is left as written.
    QTest::newRow("other case stays") << int(Theme::PaletteHighlight) << QByteArray("a { color: $text$; }")
                                      << QStringLiteral("a { color: $text$; }");
    QTest::newRow("unknown name stays") << int(Theme::PaletteHighlight) << QByteArray("a { color: $Nothing$; }")
                                        << QStringLiteral("a { color: $Nothing$; }");
    // With BlueHighlight, $Highlight$ becomes the fixed #3cb4ff even though the file sets
    // Highlight to #ff0000.
    QTest::newRow("blue highlight wins over the file")
        << int(Theme::BlueHighlight) << QByteArray("a { color: $Highlight$; }")
        << QStringLiteral("a { color: #3cb4ff; }");
    QTest::newRow("every occurrence") << int(Theme::PaletteHighlight) << QByteArray("$Text$ $Text$")
                                      << QStringLiteral("#eeeeee #eeeeee");
}

void TestTheme::placeholdersReplaced()
{
    QFETCH(int, highlight);
    QFETCH(QByteArray, sheet);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    writeFile(dir.filePath("main.qss"), sheet);
    writeFile(dir.filePath("theme.ini"), "[Palette]\nText=#eeeeee\nHighlight=#ff0000\n"
                                         "[Icons]\nLogo=:/pictures/logo.png\n"
                                         "[Stylesheets]\nmain="
                                             + dir.filePath("main.qss").toUtf8() + "\n");
    // The int column is cast back to Theme::Highligh, the type of the constructor's second
    // argument.
    Theme theme(dir.filePath("theme.ini"), Theme::Highligh(highlight));
    QCOMPARE(theme.namedStylesheet("main"), expected);
}

void TestTheme::missingSheetFileStoresEmptySheet()
{
    QTemporaryDir dir;
    // A sheet entry whose file does not exist yields an empty stylesheet, and readTextFile returns
    // a null string for that file.
    writeFile(dir.filePath("theme.ini"), "[Stylesheets]\ngone=" + dir.filePath("gone.qss").toUtf8() + "\n");
    Theme theme(dir.filePath("theme.ini"), Theme::PaletteHighlight);
    QVERIFY(theme.namedStylesheet("gone").isEmpty());
    QVERIFY(theme.readTextFile(dir.filePath("gone.qss")).isNull());
}

void TestTheme::colourFallsBackToPalette()
{
    Theme theme;
    theme.setNamedColor("Accent", "#123456");
    // An unparsable value is stored as given and turns into an invalid QColor when looked up.
    theme.setNamedColor("Broken", "no colour");
    QCOMPARE(theme.color("Accent", QPalette::Text), QColor("#123456"));
    // An unknown name falls back to the palette's colour for the given role, and namedColor
    // returns an empty string for it.
    QCOMPARE(theme.color("Missing", QPalette::Text), theme.palette().color(QPalette::Text));
    QVERIFY(!theme.color("Broken", QPalette::Text).isValid());
    QCOMPARE(theme.namedColor("Missing"), QString());
}

void TestTheme::sheetsJoinedInNameOrder()
{
    Theme theme;
    theme.setNamedStylesheet("b", "B { }");
    theme.setNamedStylesheet("a", "A { $Text$ }");
    // Sheets are joined with no separator, ordered by name rather than by insertion, and
    // placeholders in sheets set directly stay unreplaced.
    QCOMPARE(theme.stylesheet(), QStringLiteral("A { $Text$ }B { }"));
}

void TestTheme::clearReturnsToNativeMode()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("theme.ini"), "[Palette]\nBase=#102030\n");
    Theme theme(dir.filePath("theme.ini"), Theme::PaletteHighlight);
    theme.setNamedStylesheet("a", "x");
    theme.setIconPath("i", "/p.png");
    // After clear, colours, sheets and icon paths are gone, and the style and palette match the
    // application again.
    theme.clear();
    QCOMPARE(theme.namedColor("Base"), QString());
    QCOMPARE(theme.stylesheet(), QString());
    QCOMPARE(theme.iconPath("i"), QString());
    QCOMPARE(theme.palette(), QApplication::palette());
    QCOMPARE(theme.style()->metaObject()->className(), QApplication::style()->metaObject()->className());
}

void TestTheme::iconsFromPaths()
{
    Theme theme;
    // An unknown icon name gives a null icon, while a known resource path gives a usable one.
    QVERIFY(theme.icon("none").isNull());
    theme.setIconPath("news", ":/theme/images/news.png");
    QVERIFY(!theme.icon("news").isNull());
}

SPIRELLE_TEST_MAIN(TestTheme)
#include "tst_theme.moc"
