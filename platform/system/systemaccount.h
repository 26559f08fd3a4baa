#pragma once

#include "systemexport.h"

#include <QString>

namespace vrn::sys {

// The login name of the user that runs the process; empty when the system
// cannot tell.
SPIRELLE_SYSTEM_EXPORT QString userName();

} // namespace vrn::sys
