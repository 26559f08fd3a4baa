#pragma once

#include "credentialstore.h"

#include <QMap>

namespace vrn {

// A credential store that keeps its secrets in memory only: for tests, and
// able to play a store that does not answer.
class MemoryCredentialStore : public CredentialStore
{
public:
    Status read(const QString& key, QString* secret) override;
    Status write(const QString& key, const QString& secret) override;
    Status remove(const QString& key) override;

    // While unavailable every call answers Unavailable and changes nothing.
    void setAvailable(bool available);
    bool contains(const QString& key) const;

private:
    QMap<QString, QString> m_secrets;
    bool m_available = true;
};

} // namespace vrn
