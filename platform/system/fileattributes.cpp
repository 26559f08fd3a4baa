/*
 * This platform has no attribute to set, so the path is ignored and the call always answers false.
 */
#include "fileattributes.h"

namespace vrn::sys {

bool setHiddenAttribute(const QString& path)
{
    Q_UNUSED(path)
    return false;
}

} // namespace vrn::sys
