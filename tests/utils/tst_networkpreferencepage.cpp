/*
 * Drives NetworkPreferencePage through its widgets, found by object name, against a ProxyService
 * that is registered as the instance and initialised before the page is created. init fills the
 * widgets from the service, apply writes them back and emits notifyProxySettingsDidChanged once,
 * and a port out of range makes apply refuse and store nothing. Clicking the radio buttons and the
 * log-in check box only enables or disables fields and never clears typed text. Settings are wiped
 * and the service gets an in-memory credential store each test, so every test starts from empty
 * proxy values.
 */
#include "memorycredentialstore.h"
#include "networkpreferencepage.h"
#include "proxyservice.h"
#include "testapplication.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using vrn::MemoryCredentialStore;
using vrn::NetworkPreferencePage;
using vrn::ProxyService;

namespace {

// The same QSettings the service is initialised with.
QSettings* settings()
{
    return static_cast<TestApplication*>(qApp)->settings();
}

} // namespace

class TestNetworkPreferencePage : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        static_cast<TestApplication*>(qApp)->clearSettings();
        // registerInstance replaces the service of the previous test, so the raw pointer is not
        // deleted here.
        m_service = new ProxyService;
        m_service->setCredentialStore(new MemoryCredentialStore);
        ProxyService::registerInstance(m_service);
        m_service->init(settings());
        m_page.reset(new NetworkPreferencePage);
    }

    void describesItself()
    {
        QCOMPARE(m_page->name(), QStringLiteral("Network"));
        QCOMPARE(m_page->tooltip(), QStringLiteral("Network Settings"));
        QVERIFY(!m_page->icon().isNull());
        // The namespace separator appears as a double underscore in the object name.
        QCOMPARE(m_page->objectName(), QStringLiteral("vrn__NetworkPreferencePage"));
        auto* heading = m_page->findChild<QLabel*>(QStringLiteral("m_proxyLabel"));
        QCOMPARE(heading->font().weight(), int(QFont::Bold));
        // The heading is bold and exactly one point larger than the page's own font.
        QCOMPARE(heading->font().pointSize(), m_page->font().pointSize() + 1);
        auto* group = m_page->findChild<QButtonGroup*>(QStringLiteral("proxyConfigGroup"));
        // The button ids equal the proxyConfig values 0, 1 and 2 used in the tables below.
        QCOMPARE(group->id(radio("noProxyRadioButton")), 0);
        QCOMPARE(group->id(radio("autoProxyRadioButton")), 1);
        QCOMPARE(group->id(radio("manualProxyRadioButton")), 2);
    }

    void initFillsThePage_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<bool>("authRequired");
        QTest::addColumn<QString>("checkedButton");
        QTest::addColumn<QStringList>("fields");  // server, port, user, password
        QTest::addColumn<bool>("manualEnabled");
        QTest::addColumn<bool>("loginEnabled");
        const QStringList empty = {QString(), QString(), QString(), QString()};
        // For direct and auto-detect the fields come out empty although the service holds a server
        // and a log-in, and no manual control is enabled.
        QTest::newRow("direct") << 0 << true << "noProxyRadioButton" << empty << false << false;
        QTest::newRow("auto-detect") << 1 << true << "autoProxyRadioButton" << empty << false << false;
        QTest::newRow("manual with log-in") << 2 << true << "manualProxyRadioButton"
                                            << QStringList{"proxy.local", "3128", "ann", "pw"} << true << true;
        // With authentication off the user and password fields stay empty and disabled although
        // the service has both.
        QTest::newRow("manual without log-in") << 2 << false << "manualProxyRadioButton"
                                               << QStringList{"proxy.local", "3128", "", ""} << true << false;
        // An unknown config of 5 checks no radio button and leaves every field empty and disabled.
        QTest::newRow("unknown") << 5 << true << "" << empty << false << false;
    }

    void initFillsThePage()
    {
        QFETCH(int, config);
        QFETCH(bool, authRequired);
        QFETCH(QString, checkedButton);
        QFETCH(QStringList, fields);
        QFETCH(bool, manualEnabled);
        QFETCH(bool, loginEnabled);
        m_service->setProxyConfig(config);
        m_service->setAuthenticationRequired(authRequired);
        m_service->setProxyWebServer(QStringLiteral("proxy.local"));
        m_service->setProxyWebServerPort(QStringLiteral("3128"));
        m_service->setProxyUsername(QStringLiteral("ann"));
        m_service->setProxyPassword(QStringLiteral("pw"));
        // Leftovers of an earlier visit must go.
        field("webProxyServerField")->setText(QStringLiteral("typed"));
        field("usernameField")->setText(QStringLiteral("typed"));
        // Checked before init so that init has to uncheck it for any config other than manual.
        radio("manualProxyRadioButton")->setChecked(true);

        m_page->init();

        for (const char* name : {"noProxyRadioButton", "autoProxyRadioButton", "manualProxyRadioButton"})
            QCOMPARE(radio(name)->isChecked(), checkedButton == QLatin1String(name));
        QCOMPARE(field("webProxyServerField")->text(), fields.at(0));
        QCOMPARE(field("webProxyPortField")->text(), fields.at(1));
        QCOMPARE(field("usernameField")->text(), fields.at(2));
        QCOMPARE(field("passwordField")->text(), fields.at(3));
        // The check box is ticked only for manual with authentication required, as in the row with
        // log-in.
        QCOMPARE(checkBox()->isChecked(), config == 2 && authRequired);
        for (const char* name : {"webProxyServerField", "webProxyPortField"})
            QCOMPARE(field(name)->isEnabled(), manualEnabled);
        // The check box is enabled with the manual fields, whatever its own state.
        QCOMPARE(checkBox()->isEnabled(), manualEnabled);
        for (const char* name : {"usernameField", "passwordField"})
            QCOMPARE(field(name)->isEnabled(), loginEnabled);
    }

    void applyStoresThePage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("useLogIn");
        QTest::addColumn<int>("config");
        QTest::addColumn<QStringList>("stored");  // server, port, user, password
        QTest::addColumn<bool>("authRequired");
        const QStringList empty = {QString(), QString(), QString(), QString()};
        // Hidden values are dropped: with direct or auto-detect chosen last, apply stores empty
        // server, port and log-in and authentication off, even though all were typed.
        QTest::newRow("direct drops hidden values") << "noProxyRadioButton" << true << 0 << empty << false;
        QTest::newRow("auto-detect drops hidden values") << "autoProxyRadioButton" << true << 1 << empty << false;
        // Without log-in the stored user and password become empty, replacing the earlier values.
        QTest::newRow("manual without log-in") << "manualProxyRadioButton" << false << 2
                                               << QStringList{"proxy.local", "8080", "", ""} << false;
        // Only the server is trimmed, from "  proxy.local " to "proxy.local"; user and password
        // keep their spaces.
        QTest::newRow("manual with log-in") << "manualProxyRadioButton" << true << 2
                                            << QStringList{"proxy.local", "8080", " ann ", " p w "} << true;
    }

    void applyStoresThePage()
    {
        QFETCH(QString, button);
        QFETCH(bool, useLogIn);
        QFETCH(int, config);
        QFETCH(QStringList, stored);
        QFETCH(bool, authRequired);
        // These earlier values show apply overwrites the stored credentials instead of keeping
        // them.
        m_service->setProxyUsername(QStringLiteral("earlier"));
        m_service->setProxyPassword(QStringLiteral("earlier"));
        m_page->init();
        // Real clicks, so the page reacts as it does to a user; manual must be chosen first to
        // enable the fields.
        QTest::mouseClick(radio("manualProxyRadioButton"), Qt::LeftButton);
        field("webProxyServerField")->setText(QStringLiteral("  proxy.local "));
        field("webProxyPortField")->setText(QStringLiteral("8080"));
        // After init on cleared settings the box is unticked, so one click ticks it.
        if (useLogIn)
            QTest::mouseClick(checkBox(), Qt::LeftButton);
        field("usernameField")->setText(QStringLiteral(" ann "));
        field("passwordField")->setText(QStringLiteral(" p w "));
        // The button clicked last decides the stored config.
        QTest::mouseClick(radio(qPrintable(button)), Qt::LeftButton);

        // Created after the setup, so only the emission from apply is counted.
        QSignalSpy changed(m_service, &ProxyService::notifyProxySettingsDidChanged);
        QVERIFY(m_page->apply());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_service->proxyConfig(), config);
        QCOMPARE(m_service->proxyWebServer(), stored.at(0));
        QCOMPARE(m_service->proxyWebServerPort(), stored.at(1));
        QCOMPARE(m_service->proxyUsername(), stored.at(2));
        QCOMPARE(m_service->proxyPassword(), stored.at(3));
        QCOMPARE(m_service->authenticationRequired(), authRequired);
    }

    void applyRefusesAPortOutOfRange_data()
    {
        QTest::addColumn<QString>("port");
        // Every row is rejected: past the top of the range, zero and negative.
        QTest::newRow("wraps past 65535") << "70000";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-8";
    }

    void applyRefusesAPortOutOfRange()
    {
        QFETCH(QString, port);
        // Manual, so the port field is enabled and apply takes it into account.
        m_service->setProxyConfig(2);
        m_service->setProxyWebServer(QStringLiteral("kept.local"));
        m_service->setProxyWebServerPort(QStringLiteral("3128"));
        m_page->init();
        field("webProxyServerField")->setText(QStringLiteral("other.local"));
        field("webProxyPortField")->setText(port);

        QSignalSpy changed(m_service, &ProxyService::notifyProxySettingsDidChanged);
        // Apply is all or nothing: the new server is not stored either, and no change is
        // signalled.
        QVERIFY(!m_page->apply());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_service->proxyWebServer(), QStringLiteral("kept.local"));
        QCOMPARE(m_service->proxyWebServerPort(), QStringLiteral("3128"));
    }

    void switchingKeepsTypedValues()
    {
        // Cleared settings give config 0; manual enables the server field, but the log-in fields
        // wait for the check box.
        m_page->init();
        QTest::mouseClick(radio("manualProxyRadioButton"), Qt::LeftButton);
        QVERIFY(field("webProxyServerField")->isEnabled());
        QVERIFY(!field("usernameField")->isEnabled());
        QTest::mouseClick(checkBox(), Qt::LeftButton);
        QVERIFY(field("usernameField")->isEnabled());
        field("webProxyServerField")->setText(QStringLiteral("typed.local"));
        field("usernameField")->setText(QStringLiteral("typed"));

        // Direct disables both fields but keeps their text; back on manual the user field is
        // enabled again because the box stayed ticked.
        QTest::mouseClick(radio("noProxyRadioButton"), Qt::LeftButton);
        QVERIFY(!field("webProxyServerField")->isEnabled());
        QVERIFY(!field("usernameField")->isEnabled());
        QCOMPARE(field("webProxyServerField")->text(), QStringLiteral("typed.local"));

        QTest::mouseClick(radio("manualProxyRadioButton"), Qt::LeftButton);
        QVERIFY(field("usernameField")->isEnabled());
        QCOMPARE(field("usernameField")->text(), QStringLiteral("typed"));
    }

private:
    // findChild gives nullptr for a renamed widget, so such a test crashes instead of failing
    // cleanly.
    QLineEdit* field(const char* name) const { return m_page->findChild<QLineEdit*>(QLatin1String(name)); }
    QRadioButton* radio(const char* name) const { return m_page->findChild<QRadioButton*>(QLatin1String(name)); }
    QCheckBox* checkBox() const { return m_page->findChild<QCheckBox*>(QStringLiteral("useAuthenticationCheckBox")); }

    // Not owned here; the next init registers a new service in its place.
    ProxyService* m_service = nullptr;
    QScopedPointer<NetworkPreferencePage> m_page;
};

SPIRELLE_TEST_MAIN(TestNetworkPreferencePage)
#include "tst_networkpreferencepage.moc"
