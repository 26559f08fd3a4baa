/*
 * Drives the image export dialog and the tutorial dialog against an ApplicationData built on the
 * test application's settings. init() clears those settings before each test, so every test starts
 * with nothing stored. The export tests check that a first export loads the document's values and
 * that accepting stores size, generator and view settings, which the next dialog then prefers.
 * They also check that rejecting stores nothing and that the size fields and format combo box stay
 * in step. The tutorial tests check paging, the startup flag it stores on each close, and its
 * resource pictures; some steps also save screenshots.
 */
#include "screenshots.h"
#include "applicationdata.h"
#include "enginetestapplication.h"
#include "fractalmetatypes.h"
#include "imageexportdialog.h"
#include "tutorialdialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QtTest>

#include "doubleslider.h"
#include "photoformatcombobox.h"

// The export dialog and the tutorial against a real settings and user-data
// store on the test's private settings.
class TestOutputDialogs : public QObject
{
    Q_OBJECT
private:
    ApplicationData* data = nullptr;
    QSettings* settings() { return data->settings(); }

    // Finds a form widget by object name and aborts the whole run with qFatal when it is missing.
    // A renamed widget then fails with its name instead of a null dereference.
    template <typename T>
    static T* child(QWidget& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("the form has no %s", name);
        return widget;
    }

private slots:
    void initTestCase()
    {
        registerFractalMetaTypes();
        data = new ApplicationData(EngineTestApplication::instance()->settings());
        EngineTestApplication::instance()->setApplicationData(data);
    }
    // The application's pointer is cleared before the object is deleted, so it never points at
    // freed data.
    void cleanupTestCase()
    {
        EngineTestApplication::instance()->setApplicationData(nullptr);
        delete data;
    }
    void init() { EngineTestApplication::instance()->clearSettings(); }

    void firstExportShowsTheDocumentAndRemembersIt()
    {
        CalculationSettings generator;
        generator.depth = 2.5;
        generator.detail = 0.9;
        RenderSettings view;
        view.antialiasing = RenderSettings::Medium;
        // The reserved fields get non-default values to show that they reach the stored view
        // unchanged.
        view.reserved1 = 7;
        view.reserved3 = 24.0;
        {
            ImageExportDialog dialog;
            dialog.loadSettings(QSize(1000, 1000), generator, view);
            QCOMPARE(child<PhotoFormatComboBox>(dialog, "sizeComboBox")->currentIndex(), 0);
            QCOMPARE(child<QSpinBox>(dialog, "spinWidth")->value(), 1000);
            QCOMPARE(child<QSpinBox>(dialog, "spinHeight")->value(), 1000);
            QVERIFY(child<QRadioButton>(dialog, "radioAAMedium")->isChecked());
            QCOMPARE(child<DoubleSlider>(dialog, "sliderDepth")->value(), 50);
            QCOMPARE(child<DoubleSlider>(dialog, "sliderDetail")->value(), 70);
            saveScreenshot(&dialog, QStringLiteral("export-dialog"));
            // Antialiasing is changed after loading. This checks that both the accepted dialog and
            // the store take the user's choice over the document's.
            child<QRadioButton>(dialog, "radioAAHigh")->setChecked(true);
            dialog.accept();
            QCOMPARE(dialog.imageSize(), QSize(1000, 1000));
            QCOMPARE(dialog.generatorSettings(), generator);
            QCOMPARE(dialog.viewSettings().antialiasing, int(RenderSettings::High));
        }
        QCOMPARE(settings()->value("export/size").toSize(), QSize(1000, 1000));
        QCOMPARE(settings()->value("export/generator").value<CalculationSettings>(), generator);
        const RenderSettings stored = settings()->value("export/view").value<RenderSettings>();
        QCOMPARE(stored.antialiasing, int(RenderSettings::High));
        QCOMPARE(stored.reserved1, 7);
        QCOMPARE(stored.reserved3, 24.0);

        // The next export starts from the stored choice, not the document.
        ImageExportDialog next;
        // The document values here are different, so a width of 1000 and High antialiasing can
        // only come from the store.
        next.loadSettings(QSize(640, 480), CalculationSettings(), RenderSettings());
        QCOMPARE(child<QSpinBox>(next, "spinWidth")->value(), 1000);
        QVERIFY(child<QRadioButton>(next, "radioAAHigh")->isChecked());
    }

    void detailSnapsToSliderPositions()
    {
        CalculationSettings generator;
        generator.depth = 2.5;
        generator.detail = 0.95;
        ImageExportDialog dialog;
        dialog.loadSettings(QSize(800, 600), generator, RenderSettings());
        dialog.accept();
        // Detail 0.95 comes back as 0.96, so accept reads it from the slider's position instead of
        // passing the loaded value through. The tolerance covers floating-point rounding.
        QVERIFY(qAbs(dialog.generatorSettings().detail - 0.96) < 1e-12);
        QCOMPARE(dialog.generatorSettings().depth, 2.5);
    }

    void cancelStoresNothing()
    {
        ImageExportDialog dialog;
        dialog.loadSettings(QSize(1024, 768), CalculationSettings(), RenderSettings());
        child<QSpinBox>(dialog, "spinWidth")->setValue(333);
        // Rejecting after an edit must leave the export keys absent. This holds only because
        // init() cleared them beforehand.
        dialog.reject();
        QVERIFY(!settings()->contains("export/size"));
        QVERIFY(!settings()->contains("export/generator"));
    }

    void sizeFieldsAndComboBoxFollowEachOther()
    {
        ImageExportDialog dialog;
        dialog.loadSettings(QSize(1000, 1000), CalculationSettings(), RenderSettings());
        auto* combo = child<PhotoFormatComboBox>(dialog, "sizeComboBox");
        auto* width = child<QSpinBox>(dialog, "spinWidth");
        auto* height = child<QSpinBox>(dialog, "spinHeight");
        width->setValue(1024);
        height->setValue(768);
        // Typing 1024 x 768 into the fields selects row 6. Picking row 20 then writes 4096 x 3112
        // back into the fields.
        QCOMPARE(combo->currentIndex(), 6);
        combo->setCurrentIndex(20);
        QCOMPARE(width->value(), 4096);
        QCOMPARE(height->value(), 3112);
        combo->setCurrentIndex(0); // Custom keeps the fields and enables them
        QCOMPARE(width->value(), 4096);
        QVERIFY(width->isEnabled());
    }

    void unreadableStoredValuesFallToZero()
    {
        settings()->setValue("export/size", QStringLiteral("not a size"));
        ImageExportDialog dialog;
        // The stored text converts to an invalid size, and the combo box shows Custom. The
        // document's 1024 x 768, which would be row 6, is not used.
        dialog.loadSettings(QSize(1024, 768), CalculationSettings(), RenderSettings());
        QCOMPARE(child<PhotoFormatComboBox>(dialog, "sizeComboBox")->currentIndex(), 0);
    }

    void tutorialTurnsItsPages()
    {
        TutorialDialog dialog;
        auto* back = child<QPushButton>(dialog, "buttonBack");
        auto* next = child<QPushButton>(dialog, "buttonNext");
        auto* browser = child<QTextBrowser>(dialog, "textBrowser");
        QVERIFY(!back->isEnabled());
        QVERIFY(next->isEnabled());
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Welcome")));
        saveScreenshot(&dialog, QStringLiteral("tutorial-page1"));
        // Ten clicks, for pages 2 to 11, reach the last page, where Next is disabled.
        for (int page = 2; page <= 11; ++page)
            next->click();
        QVERIFY(!next->isEnabled());
        QVERIFY(back->isEnabled());
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Export")));
        back->click();
        QVERIFY(next->isEnabled());
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Document Basics")));
        // Six clicks from page 10 land on page 4 for the screenshot.
        for (int page = 10; page > 4; --page)
            back->click();
        saveScreenshot(&dialog, QStringLiteral("tutorial-page4"));
    }

    void tutorialStoresItsFlagOnEveryClose()
    {
        TutorialDialog dialog;
        auto* check = child<QCheckBox>(dialog, "checkStartup");
        QVERIFY(check->isChecked()); // nothing stored yet
        child<QPushButton>(dialog, "buttonClose")->click();
        // The stored flag is the opposite of the check box: a checked box stores false.
        QCOMPARE(data->value("ShowTutorial"), QVariant(false));

        check->setChecked(false);
        dialog.show();
        dialog.reject();
        // Rejecting a shown dialog stores the flag too, here true for the unchecked box.
        QCOMPARE(data->value("ShowTutorial"), QVariant(true));

        TutorialDialog again;
        // A new dialog reads the stored true and starts unchecked.
        QVERIFY(!child<QCheckBox>(again, "checkStartup")->isChecked());
    }

    void tutorialPicturesAreThere()
    {
        // Each picture must load from the resources; its path serves as the failure message.
        for (const char* picture : {":/tutorial/fractals.png", ":/tutorial/scroll-wheel.png", ":/tutorial/shift.gif",
                                    ":/tutorial/ctrl.gif"})
            QVERIFY2(!QImage(QLatin1String(picture)).isNull(), picture);
    }
};

SPIRELLE_TEST_MAIN_WITH(EngineTestApplication, TestOutputDialogs)
#include "tst_outputdialogs.moc"
