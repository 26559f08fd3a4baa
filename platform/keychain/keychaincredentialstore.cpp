#include "keychaincredentialstore.h"

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace vrn {

namespace {

CredentialStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return CredentialStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::Status::NotFound;
    default:
        // Without a session bus or a Secret Service the library reports
        // plain errors, not NoBackendAvailable: all of them mean the same here.
        return CredentialStore::Status::Unavailable;
    }
}

// A job that outlived its wait. The library runs its jobs one after another,
// so every later job would wait behind it: until it ends, the store counts
// as unavailable without waiting again.
QPointer<QKeychain::Job> s_overdueJob;

// Starts the job and waits, bounded, for its end. A job that outlives the
// wait is left to finish on its own: it deletes itself when it does, and
// nothing here listens to it any more.
CredentialStore::Status run(QKeychain::Job* job, int timeoutMs, QString* secret)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    if (s_overdueJob) {
        delete job;
        return CredentialStore::Status::Unavailable;
    }

    QEventLoop loop;
    bool finished = false;
    CredentialStore::Status status = CredentialStore::Status::Unavailable;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        status = statusOf(done->error());
        if (status == CredentialStore::Status::Ok && secret) {
            if (auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(done))
                *secret = reading->textData();
        }
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        s_overdueJob = job;
    return finished ? status : CredentialStore::Status::Unavailable;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString& service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
{
}

CredentialStore::Status KeychainCredentialStore::read(const QString& key, QString* secret)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    QString found;
    const Status status = run(job, m_timeoutMs, &found);
    if (status == Status::Ok && secret)
        *secret = found;
    return status;
}

CredentialStore::Status KeychainCredentialStore::write(const QString& key, const QString& secret)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    return run(job, m_timeoutMs, nullptr);
}

CredentialStore::Status KeychainCredentialStore::remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const Status status = run(job, m_timeoutMs, nullptr);
    return status == Status::NotFound ? Status::Ok : status;
}

} // namespace vrn
