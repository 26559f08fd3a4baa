/*
 * Reports the login name of the account running the process; the full name is the same login name.
 */
#include "accountinformation.h"

#include "systemaccount.h"

namespace vrn {

QString AccountInformation::username()
{
    return sys::userName();
}

QString AccountInformation::fullUsername()
{
    return username();
}

} // namespace vrn
