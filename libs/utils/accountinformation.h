#pragma once

#include "vrnutils_export.h"

#include <QString>

namespace vrn {

// The account that runs the process.
class VRNUTILS_EXPORT AccountInformation
{
public:
    AccountInformation() = default;

    // The login name; empty when the system cannot tell.
    static QString username();
    static QString fullUsername();
};

} // namespace vrn
