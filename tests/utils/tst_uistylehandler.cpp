#include "testapplication.h"
#include "uistylehandler.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

namespace {

// The first text fragment of a rendered document, with its format.
QTextFragment firstFragment(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid() && !it.fragment().text().isEmpty())
                return it.fragment();
        }
    }
    return QTextFragment();
}

} // namespace

class TestUIStyleHandler : public QObject
{
    Q_OBJECT
private slots:
    void derivedFonts_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        QTest::newRow("bigger bold") << 0 << 12.5 << int(QFont::Bold);
        QTest::newRow("smaller normal") << 1 << 7.5 << int(QFont::Normal);
        QTest::newRow("with size") << 2 << 11.0 << int(QFont::DemiBold);
        QTest::newRow("create") << 3 << 8.0 << int(QFont::Light);
        QTest::newRow("weight only") << 4 << 9.5 << int(QFont::Bold);
    }
    void derivedFonts()
    {
        QFETCH(int, which);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        QFont base(QStringLiteral("Serif"));
        base.setPointSize(20);
        base.setItalic(true);
        const vrn::UIStyleHandler handler(base);
        QFont font;
        switch (which) {
        case 0: font = handler.fontBigger(3.0, QFont::Bold); break;
        case 1: font = handler.fontSmaller(2.0, QFont::Normal); break;
        case 2: font = handler.fontWithSize(11.0, QFont::DemiBold); break;
        case 3: font = handler.createFont(8.0, QFont::Light); break;
        default: font = handler.fontWithWeight(QFont::Bold);
        }
        QCOMPARE(font.pointSizeF(), size);
        QCOMPARE(font.weight(), weight);
        QCOMPARE(font.family(), base.family());
        QVERIFY(font.italic());
    }

    void aPixelSizedFontStartsAtTheBaseSizeToo()
    {
        QFont base;
        base.setPixelSize(30);
        QCOMPARE(vrn::UIStyleHandler(base).fontWithWeight(QFont::Normal).pointSizeF(), 9.5);
    }

    void coloredText()
    {
        QCOMPARE(vrn::UIStyleHandler::makeColoredText(QStringLiteral("Ready"), QStringLiteral("#ff0000")),
                 QStringLiteral("<span style=\"color:#ff0000;\">Ready</span>"));
    }

    void coloredTextShowsHostileTextAsText()
    {
        const QString hostile = QStringLiteral("<img src=x> & \"quoted\" %1");
        QTextDocument document;
        document.setHtml(vrn::UIStyleHandler::makeColoredText(hostile, QStringLiteral("red\"><b>x</b>")));
        QCOMPARE(document.toPlainText(), hostile);
    }

    void linkTemplateIsACompleteDocument()
    {
        const QString linkDocument = vrn::UIStyleHandler::linkTemplate();
        QVERIFY(linkDocument.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"")));
        QVERIFY(linkDocument.contains(QLatin1Char('\r')));
        QVERIFY(!linkDocument.contains(QLatin1Char('\n')));
        for (int placeholder = 1; placeholder <= 6; ++placeholder)
            QVERIFY(linkDocument.contains(QStringLiteral("%%1").arg(placeholder)));
    }

    void linkFillsTheTemplate_data()
    {
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QString>("weightText");
        QTest::newRow("9.5 pt normal") << 9.5 << false << "font-size:9.5pt" << "font-weight:normal";
        QTest::newRow("12 pt bold") << 12.0 << true << "font-size:12pt" << "font-weight:bold";
    }
    void linkFillsTheTemplate()
    {
        QFETCH(qreal, pointSize);
        QFETCH(bool, bold);
        QFETCH(QString, sizeText);
        QFETCH(QString, weightText);
        QFont font(QStringLiteral("Sans"));
        font.setPointSizeF(pointSize);
        const QString html = vrn::UIStyleHandler::makeLink(QStringLiteral("https://example.org/a"),
                                                           QStringLiteral("Visit"), font, QStringLiteral("#102030"), bold);
        QVERIFY(html.contains(sizeText));
        QVERIFY(html.contains(weightText));
        QVERIFY(html.contains(QStringLiteral("font-family:'Sans'")));
        QVERIFY(html.contains(QStringLiteral("href=\"https://example.org/a\"")));
        QVERIFY(html.contains(QStringLiteral("color:#102030;\">Visit</span>")));

        QTextDocument document;
        document.setHtml(html);
        const QTextFragment fragment = firstFragment(document);
        QCOMPARE(fragment.text(), QStringLiteral("Visit"));
        QCOMPARE(fragment.charFormat().anchorHref(), QStringLiteral("https://example.org/a"));
        QCOMPARE(fragment.charFormat().fontWeight() >= QFont::Bold, bold);
        QVERIFY(fragment.charFormat().fontUnderline());
    }

    void linkKeepsHostileValuesIntact_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::newRow("percent escapes") << "https://example.org/q?a=%5B1%5D" << "list %5B";
        QTest::newRow("placeholders") << "https://example.org/%1/%6" << "%1 and %2";
        QTest::newRow("markup") << "https://example.org/\"><script>x</script>" << "<b>bold?</b> & more";
    }
    void linkKeepsHostileValuesIntact()
    {
        QFETCH(QString, target);
        QFETCH(QString, text);
        QFont font(QStringLiteral("Sans"));
        font.setPointSize(10);
        QTextDocument document;
        document.setHtml(vrn::UIStyleHandler::makeLink(target, text, font, QStringLiteral("#000000"), false));
        const QTextFragment fragment = firstFragment(document);
        QCOMPARE(document.toPlainText(), text);
        QCOMPARE(fragment.charFormat().anchorHref(), target);
    }

    void addressLinkPrefixesHttp_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("target");
        QTest::newRow("bare host") << "www.example.org" << "http://www.example.org";
        QTest::newRow("prefix doubled") << "http://example.org" << "http://http://example.org";
    }
    void addressLinkPrefixesHttp()
    {
        QFETCH(QString, address);
        QFETCH(QString, target);
        QTextDocument document;
        document.setHtml(vrn::UIStyleHandler::makeLink(address, QFont(), QStringLiteral("blue"), false));
        QCOMPARE(document.toPlainText(), address);
        QCOMPARE(firstFragment(document).charFormat().anchorHref(), target);
    }
};

SPIRELLE_TEST_MAIN(TestUIStyleHandler)
#include "tst_uistylehandler.moc"
