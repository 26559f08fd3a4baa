/*
 * Checks that the library's applicationSettings reaches the TestApplication's own store by name,
 * and that the home and data locations point into the private temporary folder.
 */
#include "applicationsettings.h"
#include "testapplication.h"

#include <QStandardPaths>
#include <QtTest>

class TestApplicationSettings : public QObject
{
    Q_OBJECT
private slots:
    void reachesTheApplicationsStoreByName()
    {
        QSettings* settings = vrn::applicationSettings();
        QVERIFY(settings);
        QCOMPARE(settings, static_cast<TestApplication*>(qApp)->settings());
        // The INI file is made as settings.ini directly under the private home.
        QVERIFY2(settings->fileName().startsWith(static_cast<TestApplication*>(qApp)->homePath()),
                 "the test run must never touch the user's own settings");
    }

    void homeIsPrivate()
    {
        const QString home = static_cast<TestApplication*>(qApp)->homePath();
        QCOMPARE(QDir::homePath(), home);
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).startsWith(home));
    }
};

SPIRELLE_TEST_MAIN(TestApplicationSettings)
#include "tst_applicationsettings.moc"
