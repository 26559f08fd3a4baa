/*
 * Tests the keychain credential store and the proxy service's use of it: secrets of any text
 * round-trip, writes overwrite, removes succeed even twice, stores with different service names do
 * not share entries, and the proxy password moves from settings into the keyring. After each
 * write, filesHolding scans every file under the test home so that no secret is found there in
 * clear text or base64.
 */
#include "keychaincredentialstore.h"
#include "proxyservice.h"
#include "testapplication.h"

#include <QDirIterator>
#include <QtTest>

using vrn::CredentialStore;
using vrn::KeychainCredentialStore;

namespace {

// Files under folder whose bytes hold the secret in the clear or in base64.
QStringList filesHolding(const QString& folder, const QString& secret)
{
    // Three byte forms are searched: UTF-8, its base64 and Latin-1.
    const QList<QByteArray> forms = {secret.toUtf8(), secret.toUtf8().toBase64(), secret.toLatin1()};
    QStringList holding;
    // Hidden and system files and all subfolders are read; unreadable files are skipped.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (const QByteArray& form : forms) {
            if (bytes.contains(form))
                holding << file.fileName();
        }
    }
    return holding;
}

QString home()
{
    // The home folder of the test application, which is scanned for secrets.
    return static_cast<TestApplication*>(qApp)->homePath();
}

} // namespace

// Runs inside a private D-Bus session with its own unlocked keyring.
class TestKeychainCredentialStore : public QObject
{
    Q_OBJECT
private slots:
    void roundTripsSecrets_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::newRow("non-ASCII") << QStringLiteral("p\u00e4ss w\u00f6rd \u20ac \U0001F511");
        QTest::newRow("ASCII with symbols") << QStringLiteral("a:b&c=d%20\"'");
        QTest::newRow("empty") << QString();
    }

    void roundTripsSecrets()
    {
        QFETCH(QString, secret);
        KeychainCredentialStore store(QStringLiteral("SpirelleTest"));
        // The row tag goes into the key, so each row uses its own entry.
        const QString key = QStringLiteral("round-trip/") + QTest::currentDataTag();

        QCOMPARE(store.write(key, secret), CredentialStore::Status::Ok);
        // A read that did not set the value would leave this text and fail the comparison, even
        // for the empty secret.
        QString read = QStringLiteral("untouched");
        QCOMPARE(store.read(key, &read), CredentialStore::Status::Ok);
        QCOMPARE(read, secret);

        // A second store object reaches the same entry.
        KeychainCredentialStore other(QStringLiteral("SpirelleTest"));
        QString again;
        QCOMPARE(other.read(key, &again), CredentialStore::Status::Ok);
        QCOMPARE(again, secret);

        // The empty secret is skipped, because every file contains an empty byte string.
        if (!secret.isEmpty())
            QCOMPARE(filesHolding(home(), secret), QStringList());
    }

    void overwritesAndRemoves()
    {
        KeychainCredentialStore store(QStringLiteral("SpirelleTest"));
        const QString key = QStringLiteral("proxy");
        QCOMPARE(store.write(key, QStringLiteral("first")), CredentialStore::Status::Ok);
        QCOMPARE(store.write(key, QStringLiteral("second")), CredentialStore::Status::Ok);
        QString read;
        QCOMPARE(store.read(key, &read), CredentialStore::Status::Ok);
        QCOMPARE(read, QStringLiteral("second"));

        QCOMPARE(store.remove(key), CredentialStore::Status::Ok);
        read = QStringLiteral("untouched");
        QCOMPARE(store.read(key, &read), CredentialStore::Status::NotFound);
        QCOMPARE(read, QStringLiteral("untouched"));
        // Removing a key that no longer exists still reports Ok.
        QCOMPARE(store.remove(key), CredentialStore::Status::Ok);
    }

    void servicesAreSeparate()
    {
        KeychainCredentialStore first(QStringLiteral("SpirelleTest"));
        KeychainCredentialStore second(QStringLiteral("SpirelleOther"));
        QCOMPARE(first.write(QStringLiteral("shared-key"), QStringLiteral("one")), CredentialStore::Status::Ok);
        QString read;
        QCOMPARE(second.read(QStringLiteral("shared-key"), &read), CredentialStore::Status::NotFound);
    }

    void proxyPasswordLivesInTheKeyring()
    {
        const QString password = QStringLiteral("Pr\u00f6xy-\u00df\u00e8cret");
        QSettings* settings = static_cast<TestApplication*>(qApp)->settings();
        // A clear-text password under the old settings key; init must move it into the keyring and
        // remove the key.
        settings->setValue("/net/proxy/auth", "clear-from-an-old-version");
        {
            vrn::ProxyService service;
            service.init(settings);  // moves the clear-text password into the keyring
            QVERIFY(!settings->contains("/net/proxy/auth"));
            service.setProxyPassword(password);
        }
        // Writes the settings to disk before the files are scanned.
        settings->sync();
        QCOMPARE(filesHolding(home(), password), QStringList());
        QCOMPARE(filesHolding(home(), QStringLiteral("clear-from-an-old-version")), QStringList());

        vrn::ProxyService later;
        later.init(settings);
        QCOMPARE(later.proxyPassword(), password);
        QString stored;
        // The password is stored under the application name as service and net/proxy/password as
        // key.
        QCOMPARE(KeychainCredentialStore(QCoreApplication::applicationName()).read(QStringLiteral("net/proxy/password"), &stored),
                 CredentialStore::Status::Ok);
        QCOMPARE(stored, password);
    }
};

SPIRELLE_TEST_MAIN(TestKeychainCredentialStore)
#include "tst_keychaincredentialstore.moc"
