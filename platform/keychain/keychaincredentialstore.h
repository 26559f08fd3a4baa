#pragma once

#include "credentialstore.h"

namespace vrn {

// The platform's credential store, reached through qtkeychain over the
// Secret Service. Every call waits for the answer in a local event loop that
// serves everything but user input, for at most the time-out; a store that
// does not answer in time counts as unavailable, and stays so without
// further waits until its late answer comes. The library's plain-text
// fallback is never used.
class KeychainCredentialStore : public CredentialStore
{
public:
    static constexpr int defaultTimeoutMs = 30000;

    // service: the name under which the secrets are filed (the program's).
    explicit KeychainCredentialStore(const QString& service, int timeoutMs = defaultTimeoutMs);

    Status read(const QString& key, QString* secret) override;
    Status write(const QString& key, const QString& secret) override;
    Status remove(const QString& key) override;

private:
    QString m_service;
    int m_timeoutMs;
};

} // namespace vrn
