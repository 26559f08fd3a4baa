/*
 * Passes Qt's kernel type and product version through, and reports an "unknown" version as an
 * empty string.
 */
#include "systeminfo.h"

#include <QSysInfo>

namespace vrn::sys {

QString systemName()
{
    return QSysInfo::kernelType();
}

QString systemVersion()
{
    const QString version = QSysInfo::productVersion();
    if (version == QLatin1String("unknown"))
        return QString();
    return version;
}

} // namespace vrn::sys
