#pragma once

#include <QString>

namespace vrn {

// A per-user store of secrets (passwords), looked up by key. Calls block
// until the store has answered or given up; none of them ever keeps a
// secret anywhere in the clear.
class CredentialStore
{
public:
    enum class Status {
        Ok,
        NotFound,     // read: no secret under that key
        Unavailable   // no store could be used: none running, locked, refused,
                      // too slow to answer, or failing
    };

    virtual ~CredentialStore() = default;

    // Sets *secret only when the result is Ok.
    virtual Status read(const QString& key, QString* secret) = 0;
    virtual Status write(const QString& key, const QString& secret) = 0;
    // Ok also when there was nothing under the key.
    virtual Status remove(const QString& key) = 0;
};

} // namespace vrn
