#include "helpmanager.h"
#include "loopbackhttpserver.h"
#include "testapplication.h"
#include "updatepreferencepage.h"
#include "updateservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class TestUpdatePreferencePage : public QObject
{
    Q_OBJECT

    static QSettings* settings() { return static_cast<TestApplication*>(qApp)->settings(); }

    template <typename T>
    static T* child(QWidget* page, const char* name)
    {
        T* found = page->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("the page has no %s", name);
        return found;
    }

    vrn::UpdateService* m_service = nullptr;

private slots:
    void init()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Spirelle"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0"));
        static_cast<TestApplication*>(qApp)->clearSettings();
        m_service = new vrn::UpdateService;
        vrn::UpdateService::registerInstance(m_service);
        m_service->init(settings());
    }

    void cleanup()
    {
        vrn::UpdateService::registerInstance(nullptr);
        m_service = nullptr;
    }

    void form()
    {
        vrn::UpdatePreferencePage page;
        QCOMPARE(page.objectName(), QStringLiteral("vrn__UpdatePreferencePage"));
        QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(page.size(), QSize(383, 161));
        QCOMPARE(page.minimumSize(), QSize(380, 150));
        QCOMPARE(page.locale(), QLocale(QLocale::English, QLocale::UnitedStates));

        auto* outer = qobject_cast<QVBoxLayout*>(page.layout());
        QVERIFY(outer);
        QCOMPARE(outer->objectName(), QStringLiteral("verticalLayout_2"));
        auto* inner = qobject_cast<QVBoxLayout*>(outer->itemAt(0)->layout());
        QCOMPARE(inner->objectName(), QStringLiteral("verticalLayout"));
        QLabel* label = child<QLabel>(&page, "informationLabel");
        QCOMPARE(inner->itemAt(0)->widget(), label);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->text(), QStringLiteral("Spirelle can automatically use your internet connection (when it is "
                                               "active) to search for new versions or updates."));
        auto* grid = qobject_cast<QGridLayout*>(inner->itemAt(1)->layout());
        QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
        QCOMPARE(grid->itemAtPosition(0, 0)->widget(), child<QCheckBox>(&page, "automaticCheckBox"));
        QCOMPARE(grid->itemAtPosition(0, 1)->widget(), child<QComboBox>(&page, "checkIntervalPopup"));
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), child<QPushButton>(&page, "checkNowButton"));
        QVERIFY(grid->itemAtPosition(1, 1)->spacerItem());
        QVERIFY(inner->itemAt(2)->spacerItem());
        QCOMPARE(child<QCheckBox>(&page, "automaticCheckBox")->text(),
                 QStringLiteral("Automatically check for updates:"));
        QCOMPARE(child<QPushButton>(&page, "checkNowButton")->text(), QStringLiteral("Check now..."));

        QComboBox* intervals = child<QComboBox>(&page, "checkIntervalPopup");
        QCOMPARE(intervals->minimumWidth(), 130);
        QCOMPARE(intervals->maximumWidth(), 130);
        QCOMPARE(intervals->count(), 3);
        const QStringList texts = {"Monthly", "Weekly", "Daily"};
        const QList<int> days = {30, 7, 1};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(intervals->itemText(i), texts.at(i));
            QCOMPARE(intervals->itemData(i), QVariant(days.at(i)));
            QVERIFY(intervals->itemIcon(i).isNull());
        }
    }

    void pageProtocol()
    {
        vrn::UpdatePreferencePage page;
        vrn::PreferencesPage* protocol = &page;
        QCOMPARE(protocol->name(), QStringLiteral("Updates"));
        QCOMPARE(protocol->tooltip(), QStringLiteral("Software Update"));
        QVERIFY(!protocol->icon().isNull());
        QScopedPointer<QListWidgetItem> item(protocol->listItem(true));
        QCOMPARE(item->text(), QStringLiteral("Updates"));
        QCOMPARE(item->toolTip(), QStringLiteral("Software Update"));
        QVERIFY(!item->icon().isNull());
    }

    void showsTheServiceSettings_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("selected");
        QTest::newRow("weekly") << true << 7 << "Weekly";
        QTest::newRow("daily, off") << false << 1 << "Daily";
        QTest::newRow("monthly") << true << 30 << "Monthly";
        QTest::newRow("stored 2 days, taken as monthly") << true << 2 << "Monthly";
    }

    void showsTheServiceSettings()
    {
        QFETCH(bool, automatic);
        QFETCH(int, interval);
        QFETCH(QString, selected);
        settings()->setValue(QStringLiteral("/update/isAutomatic"), automatic);
        settings()->setValue(QStringLiteral("/update/checkInterval"), interval);
        m_service->init(settings());
        vrn::UpdatePreferencePage page;
        page.init();
        QCOMPARE(child<QCheckBox>(&page, "automaticCheckBox")->isChecked(), automatic);
        QCOMPARE(child<QComboBox>(&page, "checkIntervalPopup")->currentText(), selected);
    }

    void applyHandsTheValuesToTheService_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("interval");
        QTest::newRow("weekly") << true << 1 << 7;
        QTest::newRow("daily") << true << 2 << 1;
        QTest::newRow("off") << false << 1 << 7;
        QTest::newRow("nothing selected") << true << -1 << 30;
    }

    void applyHandsTheValuesToTheService()
    {
        QFETCH(bool, automatic);
        QFETCH(int, index);
        QFETCH(int, interval);
        settings()->setValue(QStringLiteral("/update/nextCheck"), QDateTime::currentDateTime().addDays(-1));
        m_service->init(settings());
        vrn::UpdatePreferencePage page;
        page.init();
        child<QCheckBox>(&page, "automaticCheckBox")->setChecked(automatic);
        child<QComboBox>(&page, "checkIntervalPopup")->setCurrentIndex(index);
        QVERIFY(page.apply());
        QCOMPARE(m_service->isAutomaticCheckEnabled(), automatic);
        QCOMPARE(int(m_service->checkInterval()), interval);
        QCOMPARE(settings()->value(QStringLiteral("/update/isAutomatic")).toBool(), automatic);
        QCOMPARE(settings()->value(QStringLiteral("/update/checkInterval")).toInt(), interval);
        // Off drops the next check; on sets a fresh one an interval ahead.
        QCOMPARE(settings()->contains(QStringLiteral("/update/nextCheck")), automatic);
        if (automatic)
            QVERIFY(m_service->nextCheckDate() > QDateTime::currentDateTime().addSecs(3600 * 23));
    }

    void checkNowRunsACheckThatReports()
    {
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        vrn::HelpManager::registerInstance(new vrn::HelpManager);
        vrn::HelpManager::instance()->setVelmora_PADFileBaseURL(server.url(QStringLiteral("/files")).toString());
        m_service->setPadFile(QStringLiteral("pad.xml"));
        server.enqueueReply(LoopbackHttpReply::ok(
            "<XML_DIZ_INFO><Program_Info><Program_Version>2.0.0</Program_Version></Program_Info></XML_DIZ_INFO>",
            "text/xml").withDelay(200));

        vrn::UpdatePreferencePage page;
        QWidget* parentSeen = nullptr;
        QString textSeen;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                parentSeen = box->parentWidget();
                textSeen = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(5);
        QPushButton* button = child<QPushButton>(&page, "checkNowButton");
        button->click();
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(!textSeen.isEmpty(), 10000);
        QCOMPARE(textSeen, QStringLiteral("Your software is up to date."));
        QCOMPARE(parentSeen, &page);
        QCOMPARE(server.requestCount(), 1);
    }
};

SPIRELLE_TEST_MAIN(TestUpdatePreferencePage)
#include "tst_updatepreferencepage.moc"
