/*
 * Checks translations with the real language files. The combo box must list the offered languages
 * with their codes. An I18NSupport given a language and initialised must switch command names,
 * update-page texts and the toolkit's standard button labels for as long as it exists. Once it is
 * destroyed, the English texts return.
 */
#include "commandstorage.h"
#include "i18nsupport.h"
#include "testapplication.h"
#include "updatepreferencepage.h"
#include "updateservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// The language folder the build puts beside the program: its list and the
// library's German translation, installed for real.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Texts built from the application name, such as the about entry and the update label,
        // depend on this name being set.
        QCoreApplication::setApplicationName(QStringLiteral("Spirelle"));
    }

    void theInstallationListsEnglishAndGerman()
    {
        vrn::I18NSupport support;
        QComboBox combo;
        support.populateSupportedLanguageComboBox(&combo);
        // Exactly two languages appear in this order, each shown by its own name with its code as
        // item data.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QStringLiteral("English"));
        QCOMPARE(combo.itemData(0).toString(), QStringLiteral("en"));
        QCOMPARE(combo.itemText(1), QStringLiteral("Deutsch"));
        QCOMPARE(combo.itemData(1).toString(), QStringLiteral("de"));
    }

    void germanTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("newsletter");
        QTest::addColumn<QString>("about");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("checkBox");
        QTest::addColumn<QString>("toolkitButton");
        QTest::newRow("german") << "de" << QString::fromUtf8("Kostenlosen Newsletter abonnieren...")
                                << QString::fromUtf8("Über Spirelle") << "Updates"
                                << QString::fromUtf8("Updates automatisch suchen:") << "Abbrechen";
        QTest::newRow("english") << "en" << "Subscribe to Free Newsletter..." << "About Spirelle" << "Updates"
                                 << "Automatically check for updates:" << "Cancel";
        // A language with no translation keeps the English source texts.
        QTest::newRow("not offered") << "fr" << "Subscribe to Free Newsletter..." << "About Spirelle" << "Updates"
                                     << "Automatically check for updates:" << "Cancel";
    }

    void germanTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, newsletter);
        QFETCH(QString, about);
        QFETCH(QString, pageName);
        QFETCH(QString, checkBox);
        QFETCH(QString, toolkitButton);
        {
            vrn::I18NSupport support;
            // The language must be set before init() so that init installs the matching
            // translators.
            support.setSystemLanguage(code);
            support.init();
            vrn::CommandStorage storage;
            QCOMPARE(storage.getName(11), newsletter);
            QCOMPARE(storage.getName(13), about);
            vrn::UpdatePreferencePage page;
            QCOMPARE(page.name(), pageName);
            QCOMPARE(page.findChild<QCheckBox*>(QStringLiteral("automaticCheckBox"))->text(), checkBox);
            // The toolkit's own texts come along.
            QMessageBox box;
            box.setStandardButtons(QMessageBox::Cancel);
            QCOMPARE(box.button(QMessageBox::Cancel)->text(), toolkitButton);
        }
        // Gone with the object that installed it.
        QCOMPARE(vrn::CommandStorage().getName(11), QStringLiteral("Subscribe to Free Newsletter..."));
    }

    void everyGermanTextOfTheUpdatePageIsTranslated()
    {
        vrn::I18NSupport support;
        support.setSystemLanguage(QStringLiteral("de"));
        support.init();
        vrn::UpdatePreferencePage page;
        const QString label = page.findChild<QLabel*>(QStringLiteral("informationLabel"))->text();
        // The label must open with the application name and contain none of its English wording.
        QVERIFY2(label.startsWith(QStringLiteral("Spirelle ")), qPrintable(label));
        QVERIFY2(!label.contains(QStringLiteral("internet connection")), qPrintable(label));
        const QComboBox* intervals = page.findChild<QComboBox*>(QStringLiteral("checkIntervalPopup"));
        QCOMPARE(intervals->itemText(0), QStringLiteral("Monatlich"));
        QCOMPARE(intervals->itemText(1), QStringLiteral("Wöchentlich"));
        QCOMPARE(intervals->itemText(2), QStringLiteral("Täglich"));
    }
};

SPIRELLE_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
