#pragma once

#include "systemexport.h"

#include <QString>

namespace vrn::sys {

// Marks a file or folder as hidden where the file system keeps such an
// attribute. Here hidden entries are those whose names begin with a full stop,
// so there is no attribute to set: the call changes nothing and returns false.
SPIRELLE_SYSTEM_EXPORT bool setHiddenAttribute(const QString& path);

} // namespace vrn::sys
