#pragma once

#include "systemexport.h"

#include <QString>

namespace vrn::sys {

// The per-user folders the services library asks the system for.
enum class SpecialFolder {
    Desktop,
    Documents,
    Fonts,
    Programs,
    Music,
    Videos,
    Pictures,
    RoamingApplicationData,
    LocalApplicationData
};

// The folder's absolute path, or an empty string when the system knows none.
SPIRELLE_SYSTEM_EXPORT QString specialFolderPath(SpecialFolder folder);

// Replaces the lookup behind specialFolderPath (null restores the system's
// own) and returns the one it replaces. Lets tests give the folders roots of
// their own or make a lookup fail.
using SpecialFolderLookup = QString (*)(SpecialFolder folder);
SPIRELLE_SYSTEM_EXPORT SpecialFolderLookup setSpecialFolderLookup(SpecialFolderLookup lookup);

} // namespace vrn::sys
