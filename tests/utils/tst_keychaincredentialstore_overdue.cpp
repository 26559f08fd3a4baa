#include "keychaincredentialstore.h"
#include "testapplication.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QtTest>

using vrn::CredentialStore;
using vrn::KeychainCredentialStore;

namespace {

// Owns the Secret Service's name on the private bus and never answers.
class SilentSecretService : public QDBusVirtualObject
{
public:
    QAtomicInt received;

    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override
    {
        received.fetchAndAddOrdered(1);
        return true;  // taken, and never answered
    }
    QString introspect(const QString&) const override { return QString(); }
};

} // namespace

// Runs on a private session bus on which a silent service holds the Secret
// Service's name.
class TestKeychainOverdue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "needs a private session bus");
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/"), &m_service, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.secrets")));
    }

    void aSilentStoreIsUnavailableAndNotWaitedForAgain()
    {
        KeychainCredentialStore store(QStringLiteral("SpirelleTest"), 300);
        QString read = QStringLiteral("untouched");
        QCOMPARE(store.read(QStringLiteral("proxy"), &read), CredentialStore::Status::Unavailable);
        QCOMPARE(read, QStringLiteral("untouched"));
        QVERIFY(m_service.received.loadAcquire() > 0);  // it was asked

        // Later calls answer at once: they run no event loop to wait in, so
        // a zero-delay timer queued before them has not fired after them.
        bool waited = false;
        QTimer::singleShot(0, this, [&] { waited = true; });
        QCOMPARE(store.write(QStringLiteral("proxy"), QStringLiteral("pw")), CredentialStore::Status::Unavailable);
        QCOMPARE(KeychainCredentialStore(QStringLiteral("Other"), 300).remove(QStringLiteral("proxy")),
                 CredentialStore::Status::Unavailable);
        QVERIFY(!waited);
    }

private:
    SilentSecretService m_service;
};

SPIRELLE_TEST_MAIN(TestKeychainOverdue)
#include "tst_keychaincredentialstore_overdue.moc"
