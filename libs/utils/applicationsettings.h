#pragma once

#include "vrnutils_export.h"

class QSettings;

namespace vrn {

// The application's one settings store. The host's application object offers
// it through its invokable settings(); the library asks for it by name and so
// never links against the host. Null when the running application has none.
VRNUTILS_EXPORT QSettings* applicationSettings();

} // namespace vrn
