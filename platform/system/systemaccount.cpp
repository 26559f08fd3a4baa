/*
 * Finds the effective user's login name with the reentrant getpwuid_r, in a buffer this function
 * owns.
 */
#include "systemaccount.h"

#include <QByteArray>

#include <pwd.h>
#include <unistd.h>

namespace vrn::sys {

QString userName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // When sysconf reports no limit, a fixed buffer size is used instead.
    if (size <= 0)
        size = 16384;
    QByteArray buffer(static_cast<int>(size), '\0');
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), static_cast<size_t>(buffer.size()), &found) != 0 || !found
        || !found->pw_name)
        return QString();
    return QString::fromLocal8Bit(found->pw_name);
}

} // namespace vrn::sys
