/*
 * Serves the credential calls from an in-memory map of keys to secrets, gated by one availability
 * flag. While the flag is off, read, write and remove return Unavailable before touching the map.
 * contains looks at the map whatever the flag says, so a test can inspect what was stored.
 */
#include "memorycredentialstore.h"

namespace vrn {

CredentialStore::Status MemoryCredentialStore::read(const QString& key, QString* secret)
{
    if (!m_available)
        return Status::Unavailable;
    const auto it = m_secrets.constFind(key);
    if (it == m_secrets.constEnd())
        return Status::NotFound;
    if (secret)
        *secret = it.value();
    return Status::Ok;
}

CredentialStore::Status MemoryCredentialStore::write(const QString& key, const QString& secret)
{
    if (!m_available)
        return Status::Unavailable;
    m_secrets.insert(key, secret);
    return Status::Ok;
}

CredentialStore::Status MemoryCredentialStore::remove(const QString& key)
{
    if (!m_available)
        return Status::Unavailable;
    // Removing a key that is not there still answers Ok, as the interface asks.
    m_secrets.remove(key);
    return Status::Ok;
}

void MemoryCredentialStore::setAvailable(bool available)
{
    m_available = available;
}

bool MemoryCredentialStore::contains(const QString& key) const
{
    return m_secrets.contains(key);
}

} // namespace vrn
