#pragma once

#include "systemexport.h"

#include <QString>

namespace vrn::sys {

// The short name of the operating system, such as "linux".
SPIRELLE_SYSTEM_EXPORT QString systemName();

// The version of the operating system's distribution, such as "12"; empty
// when the system does not say.
SPIRELLE_SYSTEM_EXPORT QString systemVersion();

} // namespace vrn::sys
