#include "keychaincredentialstore.h"
#include "testapplication.h"

#include <QDirIterator>
#include <QtTest>

using vrn::CredentialStore;
using vrn::KeychainCredentialStore;

// Without any store on the session bus, every call reports the store as
// unavailable, and the secret never lands in a file in the clear.
class TestKeychainWithoutStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A session bus address at which nothing listens: no store can answer.
        const QString home = static_cast<TestApplication*>(qApp)->homePath();
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + QFile::encodeName(home) + "/no-bus");
        qunsetenv("DISPLAY");
    }

    void everyCallIsUnavailable()
    {
        const QString secret = QStringLiteral("n\u00f6-store-secret");
        KeychainCredentialStore store(QStringLiteral("SpirelleTest"), 5000);
        QCOMPARE(store.write(QStringLiteral("proxy"), secret), CredentialStore::Status::Unavailable);
        QString read = QStringLiteral("untouched");
        QCOMPARE(store.read(QStringLiteral("proxy"), &read), CredentialStore::Status::Unavailable);
        QCOMPARE(read, QStringLiteral("untouched"));
        QCOMPARE(store.remove(QStringLiteral("proxy")), CredentialStore::Status::Unavailable);

        const QString home = static_cast<TestApplication*>(qApp)->homePath();
        QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY2(!bytes.contains(secret.toUtf8()) && !bytes.contains(secret.toUtf8().toBase64()),
                     qPrintable(file.fileName()));
        }
    }
};

SPIRELLE_TEST_MAIN(TestKeychainWithoutStore)
#include "tst_keychaincredentialstore_nostore.moc"
