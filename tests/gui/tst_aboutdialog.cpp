/*
 * Tests AboutDialog: its defaults taken from the application's name and version, its setters for
 * name, version, years, picture and credits, and the internet link's markup for both values of the
 * constructor's third argument. It also covers the branded logo row, the acknowledgements button
 * and retranslation. Widgets are found by object name through label() and findChild, so a renamed
 * widget breaks these tests. GermanTexts supplies translations and UrlCatcher receives opened
 * links, so no translation file or desktop handler is needed.
 */
#include "aboutdialog.h"

#include "fileutils.h"
#include "testapplication.h"

#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

using vrn::AboutDialog;

namespace {

// Returns nullptr when no QLabel child has that object name.
QLabel* label(const AboutDialog& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QLatin1String(name));
}

// Stands in for an installed translation of the dialog's texts.
class GermanTexts : public QTranslator
{
public:
    // A QTranslator with nothing loaded reports itself empty, and returning false makes it look
    // loaded.
    bool isEmpty() const override { return false; }
    // Translates two texts in the vrn::AboutDialog context. The empty string returned for anything
    // else tells Qt to keep the source text.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "vrn::AboutDialog") != 0)
            return QString();
        if (qstrcmp(source, "Version %1") == 0)
            return QStringLiteral("Fassung %1");
        if (qstrcmp(source, "About") == 0)
            return QStringLiteral("Über");
        return QString();
    }
};

// Receives what the dialog hands to the desktop services.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // open must be a slot because setUrlHandler invokes the handler by the method name "open".
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsApplicationByDefault();
    void nameSetters();
    void pictureSizes_data();
    void pictureSizes();
    void creditsFromFile();
    void internetLinkBlackWithoutTitleBar();
    void internetLinkPlainUntilColoured();
    void linkColourRebuildsFromPlainText();
    void brandedLogoReplacesLogoRow();
    void acknowledgementsOpenedAsLocalFile();
    void languageChangeKeepsValues();
};

// Sets the application name and version once for all tests, since the dialog's defaults come from
// them.
void TestAboutDialog::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Spirelle"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
}

void TestAboutDialog::showsApplicationByDefault()
{
    AboutDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("vrn__AboutDialog"));
    QCOMPARE(dialog.size(), QSize(620, 360));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
    QCOMPARE(label(dialog, "m_ProductName")->text(), QStringLiteral("Spirelle"));
    QCOMPARE(label(dialog, "m_ProductVersion")->text(), QStringLiteral("Version 1.2.3"));
    QVERIFY(label(dialog, "m_copyrightLabel")->text().contains(QDate::currentDate().toString("yyyy")));
    QCOMPARE(label(dialog, "m_ProductName")->font().pointSizeF(), 12.5);
    QVERIFY(label(dialog, "m_ProductName")->font().bold());
}

void TestAboutDialog::nameSetters()
{
    AboutDialog dialog;
    // The "%" in the name appears literally in the label.
    dialog.setFullProductName(QStringLiteral("Spirelle Pro 100%"));
    QCOMPARE(label(dialog, "m_ProductName")->text(), QStringLiteral("Spirelle Pro 100%"));
    dialog.setProductName(QStringLiteral("Spirelle"));
    QCOMPARE(label(dialog, "m_ProductName")->text(), QStringLiteral("Spirelle"));
    dialog.setProductVersion(QStringLiteral("2.0"));
    QCOMPARE(label(dialog, "m_ProductVersion")->text(), QStringLiteral("Version 2.0"));
    dialog.setCopyrightYears(QStringLiteral("2009 - 2013"));
    QVERIFY(label(dialog, "m_copyrightLabel")->text().contains(QStringLiteral("2009 - 2013")));
}

void TestAboutDialog::pictureSizes_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // A 400-by-300 picture is scaled to width 220 with its ratio kept: 300 × 220 / 400 = 165.
    // Smaller pictures keep their size.
    QTest::newRow("scaled down to 220") << QSize(400, 300) << QSize(220, 165);
    QTest::newRow("small kept") << QSize(100, 80) << QSize(100, 80);
}

void TestAboutDialog::pictureSizes()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    AboutDialog dialog;
    dialog.setProductPicture(image);
    QCOMPARE(label(dialog, "m_ProductPicture")->pixmap(Qt::ReturnByValue).size(), shown);
}

void TestAboutDialog::creditsFromFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("credits.html"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<p>Thanks to <b>Zoë</b></p>").toUtf8());
    file.close();

    AboutDialog dialog;
    // A path that does not exist leaves the credits empty. The real file is read as UTF-8, so 'ë'
    // survives, and is shown as rich text, so the plain text has no tags.
    dialog.setCreditsPath(dir.filePath("missing.html"));
    auto* credits = dialog.findChild<QTextEdit*>("m_Credits");
    QVERIFY(credits->toPlainText().isEmpty());
    dialog.setCreditsPath(file.fileName());
    QCOMPARE(credits->toPlainText(), QStringLiteral("Thanks to Zoë"));
}

void TestAboutDialog::internetLinkBlackWithoutTitleBar()
{
    // With the third constructor argument false, the default link is an anchor coloured black.
    AboutDialog dialog(nullptr, Qt::WindowFlags(), false);
    const QString text = label(dialog, "m_velmoraUrl")->text();
    QVERIFY(text.contains(QStringLiteral("href=\"http://www.velmora.com\"")));
    QVERIFY(text.contains(QStringLiteral("#000000")));
}

void TestAboutDialog::internetLinkPlainUntilColoured()
{
    AboutDialog dialog(nullptr, Qt::WindowFlags(), true);
    QCOMPARE(label(dialog, "m_velmoraUrl")->text(), QStringLiteral("www.velmora.com"));
    dialog.setInternetLink(QStringLiteral("spirelle.example"));
    const QString text = label(dialog, "m_velmoraUrl")->text();
    QVERIFY(text.contains(QStringLiteral("href=\"http://spirelle.example\"")));
}

void TestAboutDialog::linkColourRebuildsFromPlainText()
{
    // Setting red and then blue must leave one anchor, coloured blue only. The label is rebuilt
    // from the plain link text each time rather than wrapping the earlier markup.
    AboutDialog dialog(nullptr, Qt::WindowFlags(), true);
    dialog.setLinkColor(QColor(Qt::red));
    dialog.setLinkColor(QColor(Qt::blue));
    QCOMPARE(dialog.linkColor(), QColor(Qt::blue));
    const QString text = label(dialog, "m_velmoraUrl")->text();
    QCOMPARE(text.count(QStringLiteral("<a ")), 1);
    QVERIFY(text.contains(QStringLiteral("href=\"http://www.velmora.com\"")));
    QVERIFY(text.contains(QStringLiteral("#0000ff")));
    QVERIFY(!text.contains(QStringLiteral("#ff0000")));

    // In a style sheet a namespaced class is written with "--" in place of "::".
    // qproperty-linkColor sets the linkColor property when the sheet is applied, and
    // ensurePolished() applies it now.
    dialog.setStyleSheet(QStringLiteral("vrn--AboutDialog { qproperty-linkColor: #00ff00; }"));
    dialog.ensurePolished();
    QCOMPARE(dialog.linkColor(), QColor(Qt::green));
}

void TestAboutDialog::brandedLogoReplacesLogoRow()
{
    AboutDialog dialog;
    dialog.show();
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    dialog.setBrandedLogo(logo);
    QVERIFY(!label(dialog, "m_companyLogo")->isVisible());
    QVERIFY(!label(dialog, "m_copyrightLabel")->isVisible());
    QLayout* row = label(dialog, "m_companyLogo")->parentWidget()->findChild<QLayout*>("m_logoLayout");
    QCOMPARE(row->count(), 3);
    auto* branded = qobject_cast<QLabel*>(row->itemAt(2)->widget());
    QVERIFY(branded);
    QTRY_VERIFY(branded->isVisible());
    QCOMPARE(branded->pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
}

void TestAboutDialog::acknowledgementsOpenedAsLocalFile()
{
    UrlCatcher catcher;
    // The file scheme goes to catcher.open only until it is unset before the checks, so later
    // tests get the normal handler.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    AboutDialog dialog;
    dialog.setAcknowledgementsFileName(QStringLiteral("Legal/Acknowledgements.pdf"));
    dialog.findChild<QPushButton*>("m_Acknowledgement")->click();
    dialog.setAcknowledgementsPath(QStringLiteral("/opt/spirelle/thanks.pdf"));
    dialog.findChild<QPushButton*>("m_Acknowledgement")->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(catcher.urls.size(), 2);
    // A bare file name is resolved through FileUtils::resourceWithName, while a path set with
    // setAcknowledgementsPath is used as given.
    QCOMPARE(catcher.urls.at(0), QUrl::fromLocalFile(vrn::FileUtils::resourceWithName("Legal/Acknowledgements.pdf")));
    QCOMPARE(catcher.urls.at(1), QUrl::fromLocalFile(QStringLiteral("/opt/spirelle/thanks.pdf")));
}

void TestAboutDialog::languageChangeKeepsValues()
{
    AboutDialog dialog(nullptr, Qt::WindowFlags(), true);
    dialog.setFullProductName(QStringLiteral("Spirelle Studio"));
    dialog.setProductVersion(QStringLiteral("3.1"));
    dialog.setCopyrightYears(QStringLiteral("2009 - 2013"));
    dialog.setInternetLink(QStringLiteral("spirelle.example"));

    GermanTexts german;
    // Installing a translator posts a LanguageChange event, and processEvents() delivers it so the
    // dialog retranslates. The title and the version format change, while the values set earlier
    // survive.
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Über"));
    QCOMPARE(label(dialog, "m_ProductVersion")->text(), QStringLiteral("Fassung 3.1"));
    QCOMPARE(label(dialog, "m_ProductName")->text(), QStringLiteral("Spirelle Studio"));
    QVERIFY(label(dialog, "m_copyrightLabel")->text().contains(QStringLiteral("2009 - 2013")));
    QVERIFY(label(dialog, "m_velmoraUrl")->text().contains(QStringLiteral("href=\"http://spirelle.example\"")));
    // The translator is removed before german goes out of scope, so the application keeps no
    // pointer to it.
    QCoreApplication::removeTranslator(&german);
}

SPIRELLE_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
